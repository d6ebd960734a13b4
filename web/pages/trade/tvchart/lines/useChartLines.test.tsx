// @vitest-environment jsdom
// The main chart's line registry against a fake kit: what is drawn, removed and locked, and when.
// Without a translation instance the texts read as their message keys.
import { act, renderHook } from '@testing-library/react';
import { afterEach, beforeEach, expect, test, vi } from 'vitest';
import type { ChartWidget, LineAdapter } from '../../../../charting_library/types';
import type { LineInputs } from './useLineInputs';
import { useChartLines, type LineToggles } from './useChartLines';

const captured = vi.hoisted(() => ({ errors: [] as string[] }));
vi.mock('../../../../core/errorReporting', () => ({ captureException: (e: Error) => captured.errors.push(e.message) }));
vi.mock('./useOrderDragAction', () => ({ useOrderDragAction: () => ({ drop: vi.fn(), isModifying: false }) }));
vi.mock('../../../../app/orders/useCancelOrder', () => ({ useCancelOrder: () => ({ mutate: vi.fn() }) }));
let inputs: LineInputs;
vi.mock('./useLineInputs', () => ({ useLineInputs: () => inputs }));

interface FakeLine {
  price: number;
  text: string;
  editable: boolean;
  removed: boolean;
}

function fakeWidget(ready: () => boolean) {
  const lines: FakeLine[] = [];
  const line = (): LineAdapter => {
    const l: FakeLine = { price: 0, text: '', editable: true, removed: false };
    lines.push(l);
    const self = new Proxy({} as LineAdapter, {
      get: (_, name: string) => {
        if (name === 'getPrice') return () => l.price;
        if (name === 'getText') return () => l.text;
        if (name === 'getQuantity') return () => '';
        if (name === 'getEditable') return () => l.editable;
        if (name === 'remove') return () => void (l.removed = true);
        return (v: unknown) => {
          if (name === 'setPrice') l.price = v as number;
          if (name === 'setText') l.text = v as string;
          if (name === 'setEditable') l.editable = v as boolean;
          return self;
        };
      },
    });
    return self;
  };
  const chart = {
    symbol: () => 'ETH',
    dataReady: () => ready(),
    getVisibleRange: () => ({ from: ready() ? 1 : 0, to: 2 }),
    onSymbolChanged: () => ({ subscribe: () => {}, unsubscribe: () => {} }),
    createOrderLine: line,
    createPositionLine: line,
  };
  const widget = { onChartReady: (cb: () => void) => cb(), activeChart: () => chart } as unknown as ChartWidget;
  const shown = () => lines.filter((l) => !l.removed);
  return { widget, shown };
}

const order = (id: string, price: number) => ({
  order_id: id,
  type: 'limit',
  status: 'open',
  trigger_status: 'na',
  is_ask: false,
  price,
  trigger_price: 0,
  initial_base_amount: 1,
  remaining_base_amount: 1,
  filled_base_amount: 0,
  filled_quote_amount: 0,
  order_expiry: 0,
  created_at: 0,
  reduce_only: false,
});
const all: LineToggles = { showOrderLines: true, showPositionLine: true, showLiquidationLine: true, showMarkPriceChartLine: false };

beforeEach(() => {
  captured.errors = [];
  inputs = {
    market: { market_id: 0, symbol: 'ETH', price_decimals: 2, size_decimals: 2 } as LineInputs['market'],
    marketId: 0,
    mark: 105,
    position: { position: 2, sign: 1, avg_entry_price: 100 } as LineInputs['position'],
    liq: 60,
    orders: [order('1', 99), order('2', 98)],
    hidePnl: false,
    canTrade: true,
    cancelling: false,
  };
});
afterEach(() => vi.useRealTimers());

test('orders, entry and liquidation lines; the order toggle takes only the order lines; a running cancel locks them', () => {
  const kit = fakeWidget(() => true);
  const { rerender } = renderHook(({ t }) => useChartLines(kit.widget, t), { initialProps: { t: all } });
  expect(kit.shown().map((l) => [l.text, l.price])).toEqual([
    ['limit 99.00', 99],
    ['limit 98.00', 98],
    ['pnl $10.00', 100],
    ['liq_price', 60],
  ]);
  // The first order moved on the exchange: the same line follows it.
  inputs = { ...inputs, orders: [order('1', 97), order('2', 98)] };
  rerender({ t: all });
  expect(kit.shown()[0]).toMatchObject({ text: 'limit 97.00', price: 97 });
  inputs = { ...inputs, cancelling: true };
  rerender({ t: all });
  expect(
    kit
      .shown()
      .slice(0, 2)
      .map((l) => l.editable),
  ).toEqual([false, false]);
  rerender({ t: { ...all, showOrderLines: false } });
  expect(kit.shown().map((l) => l.text)).toEqual(['pnl $10.00', 'liq_price']);
  inputs = { ...inputs, canTrade: false };
  rerender({ t: all });
  expect(kit.shown()).toEqual([]);
});

test('a chart that never gets ready is tried 10 times, 500 ms apart, then reported once', () => {
  vi.useFakeTimers();
  const kit = fakeWidget(() => false);
  renderHook(() => useChartLines(kit.widget, all));
  act(() => void vi.advanceTimersByTime(4_900));
  expect(captured.errors).toEqual([]);
  act(() => void vi.advanceTimersByTime(200));
  expect(captured.errors).toEqual(['Chart is not ready for updating order lines after 10 retries']);
  expect(kit.shown()).toEqual([]);
});
