import { beforeEach, describe, expect, test } from 'vitest';
import { useAppStore, type AppState } from '../store/appStore';
import { AccountTradingMode, MarginMode } from '../../trading/orderModel/accountEnums';
import {
  selectAssetBalancesList,
  selectAssetBalancesLoading,
  selectCanModifyAccountTradingMode,
  selectLiqPrices,
  selectMarginMode,
  selectPositionCount,
  selectPositions,
  selectPositionsLoading,
  selectPositionsMarkPrices,
  selectPositionTiedSLOrder,
  selectRawPositions,
  selectTotalUnrealizedPnl,
} from './index';
import { selectPositionsPnlPrices } from './accountFigures';

const initial = useAppStore.getState();
const ACCOUNT = 7;
const position = (market_id: number, size: number, sign = 1) => ({
  market_id,
  sign,
  position: size,
  avg_entry_price: 100,
  initial_margin_fraction: 1000,
  margin_mode: MarginMode.CROSS,
  allocated_margin: 0,
});

function withAccount(entry: Record<string, unknown>, extra: Partial<AppState> = {}): AppState {
  useAppStore.setState({ ...initial, accountIndex: ACCOUNT, accounts: { [ACCOUNT]: entry }, ...extra }, true);
  return useAppStore.getState();
}

beforeEach(() => useAppStore.setState(initial, true));

describe('account selectors', () => {
  test('before the first account message everything reads as loading or empty', () => {
    const s = withAccount({});
    expect(selectPositions(s)).toEqual({});
    expect(selectPositionsLoading(s)).toBe(true);
    expect(selectAssetBalancesLoading(s)).toBe(true);
    expect(selectAssetBalancesList(s)).toEqual([]);
  });

  test('a closed position stays raw but is not open, counted or given a liquidation price', () => {
    const s = withAccount(
      { positions: { 0: position(0, 0), 1: position(1, 2) } },
      { perpsMarketsStats: { 0: { mark_price: 100 }, 1: { mark_price: 110 } } },
    );
    expect(Object.keys(selectRawPositions(s)!)).toEqual(['0', '1']);
    expect(Object.keys(selectPositions(s))).toEqual(['1']);
    expect(selectPositionCount(s)).toBe(1);
    expect(Object.keys(selectLiqPrices(s))).not.toContain('0');
    expect(selectTotalUnrealizedPnl(s)).toBeCloseTo(20);
  });

  test('margin mode without a position is cross', () => {
    expect(selectMarginMode(withAccount({ positions: {} }), { marketId: 3 })).toBe(MarginMode.CROSS);
  });

  test('only a stop-loss for the whole position is tied to it', () => {
    const order = (id: number, initial_base_amount: number) => ({
      order_id: id,
      type: 'stop-loss',
      trigger_status: 'mark-price',
      initial_base_amount,
    });
    const s = withAccount({ activeOrders: { 1: [order(1, 0.5), order(2, 0)] } });
    expect(selectPositionTiedSLOrder(s, { marketId: 1 })?.order_id).toBe(2);
  });

  test('a unified account with a margined non-USDC asset cannot switch back to classic', () => {
    const base = { asset_id: 1, balance: 0.5, margin_balance: 0, locked_balance: 0 };
    const blocked = withAccount(
      { positions: {}, assetBalances: { 1: { ...base, margin_mode: 'enabled' } } },
      { accountTradingMode: AccountTradingMode.UNIFIED },
    );
    expect(selectCanModifyAccountTradingMode(blocked)).toBe(false);
    const free = withAccount(
      { positions: {}, assetBalances: { 1: { ...base, margin_mode: 'disabled' } } },
      { accountTradingMode: AccountTradingMode.UNIFIED },
    );
    expect(selectCanModifyAccountTradingMode(free)).toBe(true);
  });
});

describe('memoisation', () => {
  test('a selector recomputes only when its inputs change', () => {
    const s1 = withAccount({ positions: { 1: position(1, 2) } });
    const first = selectPositions(s1);
    useAppStore.setState({ sizeInputValue: '5' });
    expect(selectPositions(useAppStore.getState())).toBe(first);
    const before = selectPositions.recomputations();
    selectPositions(useAppStore.getState());
    expect(selectPositions.recomputations()).toBe(before);
  });

  test('prices of untouched markets keep their reference when another market moves', () => {
    const s1 = withAccount({ positions: { 1: position(1, 2) } }, { perpsMarketsStats: { 1: { mark_price: 110 }, 2: { mark_price: 5 } } });
    const marks = selectPositionsMarkPrices(s1);
    useAppStore.setState({ perpsMarketsStats: { 1: { mark_price: 110 }, 2: { mark_price: 6 } } });
    expect(selectPositionsMarkPrices(useAppStore.getState())).toBe(marks);
  });

  test('profit prices: the mid for a real-world asset, the mark otherwise, kept while a mid elsewhere moves', () => {
    const [a, b] = Object.keys(initial.perpsOrderBookMetas).map(Number);
    const rwa = { ...initial.tokens[0], symbol: initial.perpsOrderBookMetas[b].symbol, asset_type: 'RWA' as const };
    const s1 = withAccount(
      { positions: { [a]: position(a, 2), [b]: position(b, 1) } },
      {
        tokens: [...initial.tokens, rwa],
        perpsMarketsStats: { [a]: { mark_price: 110, mid_price: 111 }, [b]: { mark_price: 50, mid_price: 51 } },
      },
    );
    const prices = selectPositionsPnlPrices(s1);
    expect(prices).toEqual({ [a]: 110, [b]: 51 });
    useAppStore.setState({ perpsMarketsStats: { [a]: { mark_price: 110, mid_price: 112 }, [b]: { mark_price: 50, mid_price: 51 } } });
    expect(selectPositionsPnlPrices(useAppStore.getState())).toBe(prices);
  });

  test('five parameter sets share one selector without evicting each other', () => {
    const s = withAccount({ positions: {} });
    const results = [1, 2, 3, 4, 5].map((marketId) => selectMarginMode(s, { marketId }));
    const count = selectMarginMode.recomputations();
    [1, 2, 3, 4, 5].forEach((marketId, i) => expect(selectMarginMode(s, { marketId })).toBe(results[i]));
    expect(selectMarginMode.recomputations()).toBe(count);
  });
});
