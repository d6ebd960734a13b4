// An order or position line: chained setters over one price-line drawing with its body and buttons.
import type { Chart } from 'klinecharts';
import type { LineAdapter } from './types';
import { onNextRelease } from './dropRelease';
import type { LineButton, LineData } from './overlays';

type Handler = () => void;

/** What a pane knows of each of its lines, for its own bookkeeping and for tests. */
export interface LineRecord {
  kind: 'order' | 'position';
  price: number;
  text: string;
  quantity: string;
  editable: boolean;
  cancellable: boolean;
  /** Draws the line on another chart: a layout change builds the charts anew. */
  moveTo?: (chart: Chart, lines: Set<LineRecord>) => void;
}

export function createLineAdapter(target: Chart, kind: 'order' | 'position', owner: Set<LineRecord>): LineAdapter {
  let chart = target;
  let lines = owner;
  const record: LineRecord = { kind, price: 0, text: '', quantity: '', editable: kind === 'order', cancellable: kind === 'order' };
  lines.add(record);
  const data: LineData = {
    text: '',
    quantity: '',
    color: '#5E85FF',
    bodyBackground: '#06060C',
    bodyBorder: '#5E85FF',
    bodyText: '#9B9B9E',
    quantityBackground: '#06060C',
    quantityBorder: '#5E85FF',
    buttons: [],
    dashed: false,
    length: 0.5,
  };
  const cancelButton: LineButton = { key: 'cancel', icon: 'x', background: '#06060C', border: '#5E85FF', iconColor: '#9B9B9E' };
  const closeButton: LineButton = { key: 'close', icon: 'x', background: '#06060C', border: '#5E85FF', iconColor: '#9B9B9E' };
  const reverseButton: LineButton = { key: 'reverse', icon: 'R', background: '#06060C', border: '#5E85FF', iconColor: '#9B9B9E' };
  const handlers: Record<string, Handler | undefined> = {};
  let id: string | null = null;
  let removed = false;
  let dragFrom = 0;
  let stopWaiting: (() => void) | null = null;

  /** A drop ends once: at the line's own release, or at the page's when the library missed it. */
  const endDrop = (value: unknown) => {
    if (!stopWaiting) return;
    stopWaiting();
    stopWaiting = null;
    if (!record.editable || typeof value !== 'number' || value === dragFrom) return;
    record.price = value;
    handlers.move?.();
  };

  const buttons = (): LineButton[] =>
    kind === 'order'
      ? record.cancellable
        ? [cancelButton]
        : []
      : [...(handlers.reverse ? [reverseButton] : []), ...(handlers.close ? [closeButton] : [])];

  const draw = () => {
    if (removed) return;
    data.text = record.text;
    data.quantity = record.quantity;
    data.buttons = buttons();
    if (id === null) {
      id = chart.createOverlay({
        name: 'kitLine',
        points: [{ value: record.price }],
        extendData: { ...data },
        onPressedMoveStart: ({ overlay }) => {
          dragFrom = record.price;
          stopWaiting?.();
          // The library moves this overlay's points while the press lasts.
          stopWaiting = onNextRelease(() => endDrop(overlay.points[0]?.value));
          return false;
        },
        // A line that is not editable stays where it is; its buttons still answer. A press the
        // library still holds after its drop has ended moves nothing.
        onPressedMoving: () => !record.editable || !stopWaiting,
        onPressedMoveEnd: (e) => {
          endDrop(e.overlay.points[0]?.value);
          return false;
        },
        onClick: (e) => {
          const key = e.figure?.key;
          if (key === 'cancel') {
            if (record.cancellable) handlers.cancel?.();
          } else if (key === 'close') handlers.close?.();
          else if (key === 'reverse') handlers.reverse?.();
          else if (key === 'body' || key === 'quantity') handlers.modify?.();
          return false;
        },
      }) as string | null;
    } else {
      chart.overrideOverlay({ id, points: [{ value: record.price }], extendData: { ...data } });
    }
  };
  queueMicrotask(draw);
  record.moveTo = (next, nextLines) => {
    // The old chart is gone with its drawing; the line starts over on the new one.
    lines.delete(record);
    chart = next;
    lines = nextLines;
    id = null;
    if (removed) return;
    lines.add(record);
    draw();
  };
  const redraw = () => {
    if (id !== null) draw();
    return adapter;
  };

  const set =
    <K extends keyof LineData>(key: K) =>
    (v: LineData[K]) => {
      data[key] = v;
      return redraw();
    };
  const button = (b: LineButton, field: 'background' | 'border' | 'iconColor') => (v: string) => {
    b[field] = v;
    return redraw();
  };
  const ignore = () => adapter;
  const on = (name: string) => (cb: Handler) => {
    handlers[name] = cb;
    return redraw();
  };

  const adapter: LineAdapter = {
    remove() {
      stopWaiting?.();
      stopWaiting = null;
      if (id !== null) chart.removeOverlay({ id });
      id = null;
      removed = true;
      lines.delete(record);
    },
    getPrice: () => record.price,
    setPrice(p) {
      record.price = p;
      return redraw();
    },
    getText: () => record.text,
    setText(t) {
      record.text = t;
      return redraw();
    },
    getQuantity: () => record.quantity,
    setQuantity(q) {
      record.quantity = q;
      return redraw();
    },
    setEditable(v) {
      record.editable = v;
      return adapter;
    },
    getEditable: () => record.editable,
    setCancellable(v) {
      record.cancellable = v;
      return redraw();
    },
    getCancellable: () => record.cancellable,
    setLineColor: set('color'),
    setLineStyle: (s) => set('dashed')(s !== 0),
    setLineLength: (l) => set('length')(Math.min(1, Math.max(0, l / 100))),
    setBodyBorderColor: set('bodyBorder'),
    setBodyBackgroundColor: set('bodyBackground'),
    setBodyTextColor: set('bodyText'),
    setQuantityBorderColor: set('quantityBorder'),
    setQuantityBackgroundColor: set('quantityBackground'),
    setCancelButtonBackgroundColor: button(cancelButton, 'background'),
    setCancelButtonIconColor: button(cancelButton, 'iconColor'),
    setCancelButtonBorderColor: button(cancelButton, 'border'),
    setCloseButtonBorderColor: button(closeButton, 'border'),
    setCloseButtonBackgroundColor: button(closeButton, 'background'),
    setCloseButtonIconColor: button(closeButton, 'iconColor'),
    setReverseButtonBorderColor: button(reverseButton, 'border'),
    setReverseButtonBackgroundColor: button(reverseButton, 'background'),
    setReverseButtonIconColor: button(reverseButton, 'iconColor'),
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
