// @vitest-environment jsdom
import { render } from '@testing-library/react';
import { useRef } from 'react';
import { expect, test } from 'vitest';
import { scrollCue } from './ScrollSync';
import { useBlockWheel } from '../../../app/ui/useBlockWheel';

test.each([
  ['content fits', { scrollTop: 0, clientHeight: 300, scrollHeight: 300 }, [false, true]],
  ['more below', { scrollTop: 0, clientHeight: 300, scrollHeight: 500 }, [true, false]],
  ['a fractional end still counts as the end', { scrollTop: 199.4, clientHeight: 300, scrollHeight: 500 }, [false, true]],
  ['one pixel short', { scrollTop: 198, clientHeight: 300, scrollHeight: 500 }, [true, false]],
])('%s', (_, metrics, cue) => expect(scrollCue(metrics)).toEqual(cue));

function Row({ enabled }: { enabled?: boolean }) {
  const ref = useRef<HTMLDivElement>(null);
  useBlockWheel(ref, enabled);
  return <div ref={ref} data-testid="row" />;
}

const wheel = (el: Element, deltaX: number, deltaY: number) => {
  const e = new WheelEvent('wheel', { deltaX, deltaY, bubbles: true, cancelable: true });
  el.dispatchEvent(e);
  return e;
};

test('a wheel over the row scrolls it sideways, by the horizontal delta when there is one, and never reaches the page', () => {
  const { getByTestId } = render(<Row />);
  const row = getByTestId('row');
  let reachedPage = 0;
  document.addEventListener('wheel', () => reachedPage++);
  expect(wheel(row, 0, 40).defaultPrevented).toBe(true);
  expect(row.scrollLeft).toBe(40);
  wheel(row, -15, 90);
  expect(row.scrollLeft).toBe(25);
  expect(reachedPage).toBe(0);
});

test('switched off, the wheel passes untouched', () => {
  const { getByTestId } = render(<Row enabled={false} />);
  const row = getByTestId('row');
  expect(wheel(row, 0, 40).defaultPrevented).toBe(false);
  expect(row.scrollLeft).toBe(0);
});
