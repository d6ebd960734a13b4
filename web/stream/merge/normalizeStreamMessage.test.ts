import { describe, expect, it } from 'vitest';
import { normalizeStreamMessage } from './normalizeStreamMessage';

const norm = (m: Record<string, unknown>) => normalizeStreamMessage(structuredClone(m));

describe('normalizeStreamMessage', () => {
  it.each([
    [
      'book levels',
      { type: 'update/order_book', order_book: { asks: [{ price: '10.5', size: '0' }], bids: [] } },
      (m: any) => m.order_book.asks[0],
      { price: 10.5, size: 0 },
    ],
    [
      'trade fees default to 0',
      { type: 'update/trade_fe', trades: [{ price: '2', size: '3', usd_amount: '6', maker_fee: 12 }] },
      (m: any) => m.trades[0],
      { price: 2, size: 3, usd_amount: 6, maker_fee: 12, taker_fee: 0, integrator_taker_fee: 0, integrator_maker_fee: 0 },
    ],
    [
      'a fill’s position figures, an empty PnL left out',
      {
        type: 'update/trade_fe',
        trades: [{ price: '2', size: '3', usd_amount: '6', ask_account_pnl: '', bid_account_pnl: '-2.5', maker_position_size_before: '3' }],
      },
      (m: any) => ['ask_account_pnl' in m.trades[0], m.trades[0].bid_account_pnl, m.trades[0].maker_position_size_before],
      [false, -2.5, 3],
    ],
    [
      'daily price change in percent',
      { type: 'update/market_stats', market_stats: { 1: { daily_price_change: '2.5', mark_price: '100' } } },
      (m: any) => m.market_stats[1],
      { daily_price_change: 0.025, mark_price: 100 },
    ],
    [
      'position margin fraction from percent and accumulators',
      {
        type: 'subscribed/account_all_positions_fe',
        channel: 'account_all_positions_fe:7',
        positions: { 0: { initial_margin_fraction: '5', position: '1.5', total_funding_paid_out: '' } },
        shares: [{ principal_amount: '400' }],
      },
      (m: any) => [m.positions[0], m.shares[0]],
      [
        { initial_margin_fraction: 500, position: 1.5, total_funding_paid_out: 0, total_discount: 0 },
        { principal_amount: 400, entry_timestamp: 0 },
      ],
    ],
    [
      'funding round amounts of an update',
      { type: 'update/account_all_positions_fe', channel: 'account_all_positions_fe/7', positions: {}, last_funding_round: { 0: '-1.25' } },
      (m: any) => m.last_funding_round,
      { 0: -1.25 },
    ],
    [
      'available balances',
      {
        type: 'update/account_all_assets',
        channel: 'account_all_assets/7',
        assets: { 3: { balance: '100', locked_balance: '130', margin_balance: '200' } },
      },
      (m: any) => [m.assets[3].available_balance, m.assets[3].available_margin_balance],
      [0, 170],
    ],
    [
      'available margin with margin disabled',
      {
        type: 'update/account_all_assets',
        channel: 'account_all_assets/7',
        assets: { 3: { balance: '100', locked_balance: '130', margin_balance: '200', margin_mode: 'disabled' } },
      },
      (m: any) => m.assets[3].available_margin_balance,
      200,
    ],
    [
      'candle raw prices only when present',
      {
        type: 'update/candle',
        timestamp: '5',
        candles: [{ t: '60000', o: '1', h: '2', l: '0.5', c: '1.5', v: '3', V: '4', i: '9', O: '1.1' }],
      },
      (m: any) => [m.timestamp, m.candles[0]],
      [5, { t: 60000, o: 1, h: 2, l: 0.5, c: 1.5, v: 3, V: 4, i: 9, O: 1.1 }],
    ],
    [
      'account volumes, absent ones 0',
      { type: 'subscribed/account_all_trades', channel: 'account_all_trades/7', trades: {}, monthly_volume: '12.5' },
      (m: any) => [m.monthly_volume, m.weekly_volume, m.daily_volume, m.total_volume],
      [12.5, 0, 0, undefined],
    ],
    [
      'order ids sent as numbers kept as text',
      {
        type: 'update/account_all_orders',
        channel: 'account_all_orders/7',
        orders: { 0: [{ order_id: 12, client_order_id: 5, price: '1.5' }] },
      },
      (m: any) => m.orders[0][0],
      { order_id: '12', client_order_id: '5', price: 1.5 },
    ],
    [
      'pool terms and series',
      {
        type: 'update/pool_info',
        channel: 'pool_info/9',
        pool_info: {
          operator_fee: '10.00',
          daily_returns: [{ timestamp: 1, daily_return: '0.5' }],
          share_prices: [{ timestamp: 1, share_price: '1.02' }],
          strategies: [{ collateral: '3' }],
        },
      },
      (m: any) => m.pool_info,
      { operator_fee: 10, daily_returns: [{ daily_return: 0.5 }], share_prices: [{ share_price: 1.02 }], strategies: [{ collateral: 3 }] },
    ],
    [
      'notification amounts, announcements untouched',
      {
        type: 'update/notification',
        notifs: [
          { kind: 'liquidation', content: { size: '2', usdc_amount: '10' } },
          { kind: 'announcement', content: { size: '2' } },
        ],
      },
      (m: any) => m.notifs.map((n: any) => n.content.size),
      [2, '2'],
    ],
  ])('converts %s', (_, message, pick, expected) => {
    expect(pick(norm(message))).toMatchObject(expected as object);
  });

  it('lets an update leave out what did not change', () => {
    const m = norm({ type: 'update/account_all_positions_fe', channel: 'account_all_positions_fe/7', shares: [{ principal_amount: '1' }] });
    expect(m).toMatchObject({ shares: [{ principal_amount: 1, entry_timestamp: 0 }] });
    expect(norm({ type: 'update/order_book', channel: 'order_book@tier2/1', order_book: { asks: [] } })).toMatchObject({
      order_book: { asks: [] },
    });
  });

  // Each would reach the store as an empty book, list or map, or land in another entry.
  it.each([
    ['a book side that is no list', { type: 'update/order_book', channel: 'order_book@tier2/1', order_book: { asks: 'x' } }],
    ['an order that is no record', { type: 'update/account_all_orders', channel: 'account_all_orders/7', orders: { 0: [5] } }],
    ['a book snapshot without its book', { type: 'subscribed/order_book', channel: 'order_book@tier2/1' }],
    ['a book snapshot without its bids', { type: 'subscribed/order_book', channel: 'order_book@tier2/1', order_book: { asks: [] } }],
    ['a book update without its book', { type: 'update/order_book', channel: 'order_book@tier2/1' }],
    ['a statistics snapshot without its map', { type: 'subscribed/market_stats', channel: 'market_stats/all' }],
    ['a spot statistics snapshot without its map', { type: 'subscribed/spot_market_stats', channel: 'spot_market_stats/all' }],
    [
      'an asset statistics snapshot with a list for its map',
      { type: 'subscribed/asset_stats', channel: 'asset_stats/all', asset_stats: [] },
    ],
    ['an orders snapshot without its map', { type: 'subscribed/account_all_orders', channel: 'account_all_orders/7' }],
    [
      'a positions snapshot without its map',
      { type: 'subscribed/account_all_positions_fe', channel: 'account_all_positions_fe/7', shares: [] },
    ],
    ['a balances snapshot without its map', { type: 'subscribed/account_all_assets', channel: 'account_all_assets/7' }],
    [
      'an entry prices snapshot without its map',
      { type: 'subscribed/account_spot_avg_entry_prices', channel: 'account_spot_avg_entry_prices/7' },
    ],
    ['pool information that is no record', { type: 'update/pool_info', channel: 'pool_info/9', pool_info: null }],
    ['a height that is no number', { type: 'update/height', channel: 'height', height: '12' }],
    ['an account update whose channel names no account', { type: 'update/account_all_assets', channel: 'account_all_assets', assets: {} }],
    ['an account update for account "x"', { type: 'update/account_all_orders', channel: 'account_all_orders/x', orders: {} }],
  ])('throws on %s', (_, message) => {
    expect(() => norm(message)).toThrow();
  });
});
