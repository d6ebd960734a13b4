// One stream flush through every account selector, and one keystroke through the order form.
import { bench, describe } from 'vitest';
import { useAppStore } from '../store/appStore';
import type { Position } from '../../trading/accountMath/types';
import * as accountSelectors from './index';
import * as orderForm from '../orderForm';

const ACCOUNT = 1;
const MARKETS = 150;
const POSITIONS = 20;

function stats(tick: number) {
  const out: Record<string, Record<string, number>> = {};
  for (let id = 0; id < MARKETS; id++) {
    const price = 100 + id + Math.sin(tick + id) * 2;
    out[id] = { mark_price: price, index_price: price, mid_price: price, last_trade_price: price };
  }
  return out;
}

const positions: Record<string, Position> = {};
for (let id = 0; id < POSITIONS; id++) {
  positions[id] = {
    market_id: id,
    sign: id % 2 ? -1 : 1,
    position: 1 + id,
    avg_entry_price: 100 + id,
    initial_margin_fraction: 500,
    margin_mode: id % 5 === 0 ? 1 : 0,
    allocated_margin: id % 5 === 0 ? 50 : 0,
  };
}
const usdc = {
  asset_id: 3,
  balance: 0,
  margin_balance: 1e6,
  available_balance: 0,
  available_margin_balance: 1e6,
  locked_balance: 0,
  margin_mode: 'enabled',
};
useAppStore.setState({
  accountIndex: ACCOUNT,
  accountTradingMode: 0,
  currentMarketId: 0,
  accounts: { [ACCOUNT]: { positions, assetBalances: { 3: usdc }, activeOrders: {} } },
  assetsStats: { 3: { index_price: 1 } },
  orderBook: {
    asks: Array.from({ length: 50 }, (_, i) => ({ price: 101 + i * 0.01, size: 5 })),
    bids: Array.from({ length: 50 }, (_, i) => ({ price: 100.99 - i * 0.01, size: 5 })),
  },
});

type Sel = ((s: unknown, p?: unknown) => unknown) & { recomputations?: () => number };
const all = Object.entries({ ...accountSelectors })
  .filter(([name, f]) => name.startsWith('select') && typeof f === 'function')
  .map(([, f]) => f as Sel);
const paramFree = all.filter((f) => f.length <= 2);
const recomputations = () => all.reduce((n, f) => n + (f.recomputations?.() ?? 0), 0);

let tick = 0;
let flushes = 0;
let totalRecomputations = 0;

describe('account selectors', () => {
  bench(
    `stream flush: ${MARKETS} markets of statistics, ${POSITIONS} positions, every account selector`,
    () => {
      const before = recomputations();
      useAppStore.setState({ perpsMarketsStats: stats(++tick) });
      const s = useAppStore.getState();
      for (const f of paramFree) f(s, { marketId: 0, assetId: 3 });
      totalRecomputations += recomputations() - before;
      flushes++;
    },
    { teardown: () => console.log(`recomputations per flush: ${(totalRecomputations / Math.max(flushes, 1)).toFixed(1)}`) },
  );
});

describe('order form', () => {
  let size = 0;
  bench('keystroke in the size field: slider maximum, fill, what-if, checks', () => {
    useAppStore.setState({ sizeInputValue: String((size = (size % 40) + 1) / 10) });
    const s = useAppStore.getState();
    orderForm.selectSliderMax(s);
    orderForm.selectMatchInfo(s);
    orderForm.selectUpdatedLiqPrice(s);
    orderForm.selectNotEnoughMargin(s);
    orderForm.selectInvalidStopLossPriceText(s);
    orderForm.selectDerivedSliderValue(s);
  });
});
