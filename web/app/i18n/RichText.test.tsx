// @vitest-environment jsdom
import { render } from '@testing-library/react';
import { renderRichText } from './RichText';

const html = (node: React.ReactNode) => render(<div>{node}</div>).container.firstElementChild!.innerHTML;

describe('marked-up texts', () => {
  test('named elements map to the components the screen gives', () => {
    const out = html(
      renderRichText('Read the <ToSLink>terms</ToSLink>.<br/>Then <Switch/>', {
        ToSLink: <a href="https://q.test/terms" target="_blank" rel="noopener noreferrer" />,
        Switch: () => <button>switch</button>,
      }),
    );
    expect(out).toBe(
      'Read the <a href="https://q.test/terms" target="_blank" rel="noopener noreferrer">terms</a>.<br>Then <button>switch</button>',
    );
  });

  test.each([
    ['a script', 'Hello <script>alert(1)</script>world', 'Hello world'],
    ['an event handler', '<img src=x onerror="alert(1)">x<b onclick="alert(1)">bold</b>', 'x<strong>bold</strong>'],
    ['a javascript: link', '<a href="javascript:alert(1)">click</a>', 'click'],
    ['a data: link', "<a href='data:text/html,<script>alert(1)</script>'>click</a>", 'click'],
    [
      'an https link',
      '<a href="https://q.test/x">docs</a>',
      '<a href="https://q.test/x" target="_blank" rel="noopener noreferrer">docs</a>',
    ],
  ])('a hosted text with %s renders inert', (_name, text, expected) => {
    expect(html(renderRichText(text))).toBe(expected);
    expect(document.querySelector('script')).toBeNull();
  });

  test('values are inserted after the markup is read, so a value cannot add an element', () => {
    const SLOT = '\u0000';
    expect(html(renderRichText(`Paid <strong>${SLOT}0${SLOT}</strong>`, {}, ['<em>x</em>']))).toBe(
      'Paid <strong>&lt;em&gt;x&lt;/em&gt;</strong>',
    );
  });
});
