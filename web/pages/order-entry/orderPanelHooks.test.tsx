// @vitest-environment jsdom
import { act, renderHook } from '@testing-library/react';
import { useAppStore } from '../../core/store';
import { selectOrderBookMetas } from '../../core/selectors/marketSelectors';
import { nextMarginCallFlag, usePrefillRepeatOrder, useSpotOrderKindGuard } from './orderPanelHooks';

const initial = useAppStore.getState();
afterEach(() => useAppStore.setState(initial, true));
const metas = Object.values(selectOrderBookMetas(initial));

test('margin call: on above 85 %, off below 80 %, unchanged between and while unknown', () => {
  const steps: [number | null, boolean][] = [
    [50, false],
    [86, true],
    [82, true],
    [null, true],
    [79, false],
    [85, false],
  ];
  let flag = false;
  for (const [usage, expected] of steps) {
    flag = nextMarginCallFlag(flag, usage);
    expect([usage, flag]).toEqual([usage, expected]);
  }
});

test('a spot market resets a take-profit kind to market after one empty pass', () => {
  const spot = metas.find((m) => m.market_type === 'spot' && m.status === 'active')!;
  useAppStore.setState({ currentMarketId: spot.market_id, preferences: { ...initial.preferences, orderType: 'take-profit' } });
  const seen: boolean[] = [];
  renderHook(() => seen.push(useSpotOrderKindGuard()));
  expect(seen[0]).toBe(true);
  expect(seen.at(-1)).toBe(false);
  expect(useAppStore.getState().preferences.orderType).toBe('market');
});

test('a repeat order waits for its own market, then fills the form and clears', async () => {
  const [m1, m3] = metas.filter((m) => m.market_type === 'perp' && m.status === 'active');
  const order = {
    market_index: m3.market_id,
    type: 'limit',
    is_ask: false,
    price: 12.5,
    trigger_price: 0,
    initial_base_amount: 2,
    reduce_only: false,
  };
  useAppStore.setState({ currentMarketId: m1.market_id, pendingRepeatOrder: order as never });
  const filled = vi.fn();
  renderHook(() => usePrefillRepeatOrder({ onOrderPrefilled: filled }));
  await act(async () => {});
  expect(useAppStore.getState().pendingRepeatOrder).not.toBeNull();
  await act(async () => useAppStore.setState({ currentMarketId: m3.market_id }));
  expect(useAppStore.getState().pendingRepeatOrder).toBeNull();
  expect(useAppStore.getState().limitPrice).toBe((12.5).toFixed(m3.price_decimals));
  expect(filled).toHaveBeenCalledTimes(1);
});
