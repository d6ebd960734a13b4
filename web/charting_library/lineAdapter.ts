// An order or position line: chained setters over one price-line drawing.
import type { Chart } from 'klinecharts';
import type { LineAdapter } from './types';
import type { LineData } from './overlays';

type Handler = () => void;

export function createLineAdapter(chart: Chart, kind: 'order' | 'position'): LineAdapter {
  let price = 0;
  let editable = kind === 'order';
  let cancellable = kind === 'order';
  const data: LineData = { text: '', quantity: '', color: '#5E85FF', bodyBackground: '#06060C', bodyText: '#9B9B9E', dashed: false, length: 0.5 };
  const handlers: Record<string, Handler | undefined> = {};
  let id: string | null = null;
  let removed = false;

  const draw = () => {
    if (removed) return;
    if (id === null) {
      id = chart.createOverlay({
        name: 'kitLine',
        lock: !editable,
        points: [{ value: price }],
        extendData: { ...data },
        onPressedMoveEnd: (e) => {
          const v = e.overlay.points[0]?.value;
          if (typeof v === 'number') price = v;
          handlers.move?.();
          return false;
        },
        onClick: () => {
          handlers.modify?.();
          return false;
        },
        onDoubleClick: () => {
          if (cancellable) handlers.cancel?.();
          return false;
        },
      }) as string | null;
    } else {
      chart.overrideOverlay({ id, lock: !editable, points: [{ value: price }], extendData: { ...data } });
    }
  };
  queueMicrotask(draw);

  const set = <K extends keyof LineData>(key: K) => (v: LineData[K]) => {
    data[key] = v;
    if (id !== null) draw();
    return adapter;
  };
  const ignore = () => adapter;
  const on = (name: string) => (cb: Handler) => {
    handlers[name] = cb;
    return adapter;
  };

  const adapter: LineAdapter = {
    remove() {
      if (id !== null) chart.removeOverlay({ id });
      id = null;
      removed = true;
    },
    getPrice: () => price,
    setPrice(p) {
      price = p;
      if (id !== null) draw();
      return adapter;
    },
    getText: () => data.text,
    setText: set('text'),
    getQuantity: () => data.quantity,
    setQuantity: set('quantity'),
    setEditable(v) {
      editable = v;
      if (id !== null) draw();
      return adapter;
    },
    getEditable: () => editable,
    setCancellable(v) {
      cancellable = v;
      return adapter;
    },
    getCancellable: () => cancellable,
    setLineColor: set('color'),
    setLineStyle: (s) => set('dashed')(s !== 0),
    setLineLength: (l) => set('length')(Math.min(1, Math.max(0, l / 100))),
    setBodyBorderColor: ignore,
    setBodyBackgroundColor: set('bodyBackground'),
    setBodyTextColor: set('bodyText'),
    setQuantityBorderColor: ignore,
    setQuantityBackgroundColor: ignore,
    setCancelButtonBackgroundColor: ignore,
    setCancelButtonIconColor: ignore,
    setCancelButtonBorderColor: ignore,
    setCloseButtonBorderColor: ignore,
    setCloseButtonBackgroundColor: ignore,
    setCloseButtonIconColor: ignore,
    setReverseButtonBorderColor: ignore,
    setReverseButtonBackgroundColor: ignore,
    setReverseButtonIconColor: ignore,
    setCancelTooltip: ignore,
    setTooltip: ignore,
    setModifyTooltip: ignore,
    setProtectTooltip: ignore,
    onCancel: on('cancel'),
    onModify: on('modify'),
    onMove: on('move'),
    onClose: on('close'),
    onReverse: on('reverse'),
  };
  return adapter;
}
