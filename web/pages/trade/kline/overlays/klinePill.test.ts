// @vitest-environment jsdom
// A dragged order pill ends its drop once, wherever the pointer is let go.
import { describe, expect, test, vi } from 'vitest';
import type { Overlay, OverlayTemplate } from 'klinecharts';
import type { KlineLineOverlay } from './pillModel';

const registered = vi.hoisted(() => [] as OverlayTemplate<KlineLineOverlay>[]);
vi.mock('klinecharts', () => ({ registerOverlay: (t: OverlayTemplate<KlineLineOverlay>) => registered.push(t) }));
const { registerKlinePill } = await import('./klinePill');

describe('dropping an order pill', () => {
  registerKlinePill();
  const pill = registered[0];
  const orderPill = () => {
    const onDrag = vi.fn();
    const overlay = {
      id: 'order-7',
      points: [{ value: 3216.3 }],
      extendData: { kind: 'order', onDrag },
    } as unknown as Overlay<KlineLineOverlay>;
    const event = { overlay, chart: {} } as never;
    const drag = (to: number) => {
      pill.onPressedMoveStart!(event);
      if (!pill.onPressedMoving!(event)) overlay.points = [{ value: to }];
    };
    return {
      onDrag,
      drag,
      lineRelease: () => pill.onPressedMoveEnd!(event),
      pageRelease: () => window.dispatchEvent(new MouseEvent('mouseup')),
    };
  };

  test.each([
    ['over the candles: the pill’s release, then the page’s', true],
    ['over a pane separator: only the page’s', false],
  ])('%s moves the order once, to where it was let go', (_where, pillSeesIt) => {
    const { onDrag, drag, lineRelease, pageRelease } = orderPill();
    drag(3210.5);
    if (pillSeesIt) lineRelease();
    pageRelease();
    expect(onDrag.mock.calls).toEqual([[3210.5]]);
    // The library still holds a press it missed; the next click ends nothing more.
    lineRelease();
    expect(onDrag).toHaveBeenCalledTimes(1);
  });
});
