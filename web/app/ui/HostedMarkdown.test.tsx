// @vitest-environment jsdom
import { render, screen } from '@testing-library/react';
import { HostedMarkdown } from './HostedMarkdown';

async function drawn(text: string, images?: boolean): Promise<HTMLElement> {
  render(
    <div data-testid="text">
      <HostedMarkdown text={`${text}\n\nend`} images={images} />
    </div>,
  );
  // The renderer arrives in its own chunk; the first import can take seconds on a loaded machine.
  await screen.findByText('end', undefined, { timeout: 10_000 });
  return screen.getByTestId('text');
}

describe('HostedMarkdown', () => {
  it.each([
    ['a web link opens in a new tab', '[docs](https://example.com/docs)', 'https://example.com/docs'],
    ['a plain-http link too', '[site](http://example.com)', 'http://example.com'],
  ])('%s', async (_name, text, href) => {
    const link = (await drawn(text)).querySelector('a')!;
    expect(link.getAttribute('href')).toBe(href);
    expect(link.getAttribute('target')).toBe('_blank');
    expect(link.getAttribute('rel')).toBe('noopener noreferrer');
  });

  it.each([
    ['a script address', '[click](javascript:alert(1))', 'click'],
    ['a data address', '[open](data:text/html,hi)', 'open'],
  ])('%s stays plain text', async (_name, text, label) => {
    const box = await drawn(text);
    expect(box.querySelector('a')).toBeNull();
    expect(box.textContent).toContain(label);
  });

  it('draws no raw HTML', async () => {
    const box = await drawn('<b>bold</b><script>bad()</script> text');
    expect(box.querySelector('b, script')).toBeNull();
  });

  it.each([
    [false, 0],
    [true, 1],
  ])('pictures kept: %s', async (images, count) => {
    const box = await drawn('![chart](https://example.com/c.png)', images);
    expect(box.querySelectorAll('img')).toHaveLength(count);
  });
});
