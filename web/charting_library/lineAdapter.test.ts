// @vitest-environment jsdom
// A dragged order line ends its drop once, wherever the pointer is let go.
import { describe, expect, test, vi } from 'vitest';
import type { Chart } from 'klinecharts';
import { createLineAdapter, type LineRecord } from './lineAdapter';

interface Hooks {
  onPressedMoveStart: (e: { overlay: { points: { value?: number }[] } }) => boolean;
  onPressedMoving: () => boolean;
  onPressedMoveEnd: (e: { overlay: { points: { value?: number }[] } }) => boolean;
}

/** One overlay's worth of the library: its options are kept, and dragging moves its point. */
async function orderLine(price: number) {
  let hooks: Hooks | null = null;
  const chart = {
    createOverlay: (o: Hooks) => {
      hooks = o;
      return 'line';
    },
    overrideOverlay: () => {},
    removeOverlay: () => {},
  } as unknown as Chart;
  const moved = vi.fn();
  const line = createLineAdapter(chart, 'order', new Set<LineRecord>()).setPrice(price).onMove(moved);
  await Promise.resolve();
  const h = hooks!;
  // The library's overlay: its points move while the press lasts.
  const overlay = { points: [{ value: price }] };
  const drag = (to: number) => {
    h.onPressedMoveStart({ overlay });
    if (!h.onPressedMoving()) overlay.points = [{ value: to }];
  };
  const lineRelease = () => h.onPressedMoveEnd({ overlay });
  const pageRelease = (button = 0) => window.dispatchEvent(new MouseEvent('mouseup', { button }));
  return { line, moved, drag, lineRelease, pageRelease, hooks: h };
}

describe('dropping an order line', () => {
  test.each([
    ['over the candles: the line’s release, then the page’s', true],
    ['over an axis or a separator: only the page’s', false],
  ])('%s moves the order once, to where it was let go', async (_where, lineSeesIt) => {
    const { line, moved, drag, lineRelease, pageRelease } = await orderLine(3216.3);
    drag(3210.5);
    if (lineSeesIt) lineRelease();
    pageRelease();
    expect(moved).toHaveBeenCalledTimes(1);
    expect(line.getPrice()).toBe(3210.5);
  });

  test('a drop the library missed is not ended again by the next click on the chart, and moves nothing more', async () => {
    const { line, moved, drag, lineRelease, pageRelease, hooks } = await orderLine(3216.3);
    drag(3210.5);
    pageRelease();
    // The library still holds the press: a drag of the chart reaches the line, which stays put.
    expect(hooks.onPressedMoving()).toBe(true);
    lineRelease();
    expect(moved).toHaveBeenCalledTimes(1);
    expect(line.getPrice()).toBe(3210.5);
  });

  test('another button’s release leaves the drop open; a line let go where it was picked up sends nothing', async () => {
    const { moved, drag, pageRelease } = await orderLine(3216.3);
    drag(3210.5);
    pageRelease(2);
    expect(moved).not.toHaveBeenCalled();
    pageRelease();
    expect(moved).toHaveBeenCalledTimes(1);
    drag(3210.5);
    pageRelease();
    expect(moved).toHaveBeenCalledTimes(1);
  });
});
