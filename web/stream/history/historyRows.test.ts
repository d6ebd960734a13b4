import { describe, expect, it } from 'vitest';
import type { TradeRecord } from '../../trading/presentation/types';
import { joinOrderHistory } from './orderHistoryRows';
import { buildTradeRows, type TradeRowContext } from './tradeHistoryRows';
import { convertModel } from '../../api/models';
import { normalizeTrade } from '../shaping/recordShaping';

const NOW = 1_780_000_000_000;

describe('order history rows', () => {
  const order = (order_id: string, extra: object) =>
    ({ order_id, market_index: 0, is_ask: false, price: 1, updated_at: 10, ...extra }) as never;

  it('shows an order known to both sources once, in the store’s version', () => {
    const rows = joinOrderHistory([order('a', { status: 'filled' })], [order('a', { status: 'open' }), order('b', {})]);
    expect(rows.map((o: any) => [o.order_id, o.status])).toEqual([
      ['a', 'filled'],
      ['b', undefined],
    ]);
  });

  it('orders equal times by market, bids first (cheapest), then asks (dearest)', () => {
    const rows = joinOrderHistory(
      [
        order('ask-cheap', { is_ask: true, price: 5 }),
        order('bid-dear', { price: 4 }),
        order('other-market', { market_index: 1 }),
        order('ask-dear', { is_ask: true, price: 6 }),
        order('bid-cheap', { price: 3 }),
        order('newer', { updated_at: 11, market_index: 9 }),
      ],
      [],
    );
    expect(rows.map((o: any) => o.order_id)).toEqual(['newer', 'bid-cheap', 'bid-dear', 'ask-dear', 'ask-cheap', 'other-market']);
  });
});

describe('trade history rows', () => {
  const ME = 5;
  const ctx: TradeRowContext = {
    accountIndex: ME,
    allowActions: false,
    isPublicPool: false,
    markets: {
      0: { market_id: 0, symbol: 'ETH', market_type: 'perp', size_decimals: 4, price_decimals: 2 },
      2048: { market_id: 2048, symbol: 'ETH/USDC', market_type: 'spot', size_decimals: 4, price_decimals: 2, base_asset_id: 1 },
    },
    spotAvgEntryPrices: undefined,
    t: (k) => k,
  };
  let id = 0;
  const trade = (over: Partial<TradeRecord> & Record<string, unknown>) =>
    ({
      trade_id: ++id,
      type: 'trade',
      market_id: 0,
      size: 1,
      price: 10,
      usd_amount: 10,
      ask_account_id: 9,
      bid_account_id: ME,
      is_maker_ask: true,
      bid_id_str: 'o1',
      ask_id_str: 'x',
      timestamp: NOW,
      taker_fee: 500,
      maker_fee: 0,
      ...over,
    }) as TradeRecord;

  it.each([
    ['a deleverage trade', trade({ type: 'deleverage', size: 2, usd_amount: 100 }), { price: 50, quoteAmount: 100 }],
    ['a spot buy pays its fee in the bought asset', trade({ market_id: 2048, size: 10, price: 3 }), { protocolFee: 0.005, fee: 0.005 }],
    ['a perpetual fill pays on the quote amount', trade({ size: 10, price: 100 }), { protocolFee: 0.5 }],
  ])('%s', (_, t, expected) => {
    expect(buildTradeRows([t], [], ctx, false)[0]).toMatchObject(expected);
  });

  it('lets the live trade win over the fetched copy, newest first', () => {
    const live = trade({ trade_id: 1, price: 11, timestamp: NOW - 1 });
    const rows = buildTradeRows([live], [trade({ trade_id: 1, price: 99 }), trade({ trade_id: 2 })], ctx, false);
    expect(rows.map((r) => [r.trade.trade_id, r.price])).toEqual([
      [2, 10],
      [1, 11],
    ]);
  });

  it('groups the fills of one order into their size and average price', () => {
    const fills = [
      trade({ price: 10, size: 1, timestamp: NOW + 1 }),
      trade({ price: 11, size: 1, timestamp: NOW + 2 }),
      trade({ price: 12, size: 2, timestamp: NOW + 3 }),
      trade({ bid_id_str: 'o2', timestamp: NOW }),
    ];
    const rows = buildTradeRows(fills, [], ctx, true);
    expect(rows.map((r) => [r.baseAmount, r.price, r.trade.timestamp])).toEqual([
      [4, 11.25, NOW + 3],
      [1, 10, NOW],
    ]);
  });

  it('shows no closed PnL for a spot sell group with neither PnL fields nor an entry price', () => {
    const sell = { market_id: 2048, ask_account_id: ME, bid_account_id: 9, ask_id_str: 's1' };
    const rows = buildTradeRows([trade(sell), trade(sell)], [], ctx, true);
    expect(rows).toHaveLength(1);
    expect(rows[0].closedPnl).toBeNull();
    const withPnl = buildTradeRows([trade({ ...sell, ask_account_pnl: 2 }), trade({ ...sell, ask_account_pnl: -0.5 })], [], ctx, true);
    expect(withPnl[0].closedPnl).toBe(1.5);
  });

  // An empty PnL text once arrived as 0 and hid the entry-price estimate.
  it('reads a fetched fill whose PnL text is empty as one without PnL', () => {
    const fetched = normalizeTrade(
      convertModel('Trade', {
        ...trade({ market_id: 2048, ask_account_id: ME, bid_account_id: 9, ask_id_str: 's1', price: 12, size: 2 }),
        ask_account_pnl: '',
      }),
    );
    const rows = buildTradeRows([], [fetched], { ...ctx, spotAvgEntryPrices: { 1: { avg_entry_price: 10 } } }, true);
    expect(rows[0].closedPnl).toBe(4);
  });
});
