import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { useAppStore } from '../../core/store';
import type { Position } from '../../trading/accountMath/types';
import type { PoolShare } from '../../core/store/types';
import { seedMarkets } from '../testing/marketFixture';
import { dispatchStreamMessage } from './dispatchStreamMessage';
import { normalizeStreamMessage } from './normalizeStreamMessage';
import { resetMarketBuffers, resetStreamBuffersForTest } from './streamBuffers';

const appInitial = useAppStore.getState();
const receive = (m: Record<string, unknown>, notify = vi.fn()) => dispatchStreamMessage(normalizeStreamMessage(m), notify);
const flush = () => vi.advanceTimersByTime(500);
const lv = (price: string, size: string) => ({ price, size });
const state = () => useAppStore.getState();

beforeEach(() => {
  vi.useFakeTimers();
  useAppStore.setState(appInitial, true);
  seedMarkets();
  useAppStore.setState({ currentMarketId: 1 });
  resetMarketBuffers(1);
});
afterEach(() => {
  resetStreamBuffersForTest();
  vi.useRealTimers();
});

describe('order book', () => {
  it('applies buffered deltas at the flush, removing zero levels', () => {
    receive({
      type: 'subscribed/order_book',
      channel: 'order_book@tier2:1',
      order_book: { asks: [lv('10', '1'), lv('11', '2')], bids: [lv('9', '1')] },
    });
    receive({ type: 'update/order_book', channel: 'order_book@tier2/1', order_book: { asks: [lv('11', '0'), lv('12', '3')], bids: [] } });
    expect(state().orderBook!.asks).toHaveLength(2);
    flush();
    expect(state().orderBook).toEqual({
      asks: [
        { price: 10, size: 1 },
        { price: 12, size: 3 },
      ],
      bids: [{ price: 9, size: 1 }],
    });
  });

  it('discards a delta that arrives before any snapshot', () => {
    receive({ type: 'subscribed/trade_fe', channel: 'trade_fe/1', trades: [] });
    receive({ type: 'update/order_book', channel: 'order_book@tier2/1', order_book: { asks: [lv('10', '1')], bids: [] } });
    flush();
    expect(state().orderBook).toBeNull();
    receive({ type: 'subscribed/order_book', channel: 'order_book@tier2/1', order_book: { asks: [], bids: [] } });
    flush();
    expect(state().orderBook).toEqual({ asks: [], bids: [] });
  });

  it('replaces the whole book on a fresh snapshot, leaving no stale levels', () => {
    receive({ type: 'subscribed/order_book', channel: 'order_book@tier2/1', order_book: { asks: [lv('10', '1')], bids: [lv('9', '1')] } });
    receive({ type: 'update/order_book', channel: 'order_book@tier2/1', order_book: { asks: [lv('10.5', '1')], bids: [] } });
    receive({ type: 'subscribed/order_book', channel: 'order_book@tier2/1', order_book: { asks: [lv('20', '1')], bids: [] } });
    flush();
    expect(state().orderBook).toEqual({ asks: [{ price: 20, size: 1 }], bids: [] });
  });
});

describe('market change', () => {
  it('blanks market data at once and drops late messages of the old market', () => {
    receive({ type: 'subscribed/order_book', channel: 'order_book@tier2/1', order_book: { asks: [lv('10', '1')], bids: [] } });
    receive({ type: 'subscribed/trade_fe', channel: 'trade_fe/1', trades: [{ type: 'trade', price: '1', size: '1', usd_amount: '1' }] });
    useAppStore.setState({ newCandlesticks: [], liquidationTrades: [] });
    resetMarketBuffers(2);
    expect([state().orderBook, state().trades, state().liquidationTrades, state().newCandlesticks]).toEqual([null, null, null, null]);
    receive({ type: 'subscribed/order_book', channel: 'order_book@tier2/1', order_book: { asks: [lv('10', '1')], bids: [] } });
    receive({ type: 'update/trade_fe', channel: 'trade_fe:1', trades: [{ type: 'trade', price: '1', size: '1', usd_amount: '1' }] });
    flush();
    expect([state().orderBook, state().trades]).toEqual([null, null]);
  });
});

describe('trades and candles', () => {
  const candle = (t: number, c: string) => ({ t, o: '1', h: '2', l: '1', c, v: '1', V: '1', i: 1 });

  it('keeps the newest 100 of 150 trades arriving within one flush', () => {
    receive({ type: 'subscribed/trade_fe', channel: 'trade_fe/1', trades: [] });
    for (let i = 0; i < 150; i++)
      receive({
        type: 'update/trade_fe',
        channel: 'trade_fe/1',
        trades: [{ trade_id: i, type: 'trade', price: '1', size: '1', usd_amount: '1' }],
      });
    flush();
    expect(state().trades).toHaveLength(100);
    expect(state().trades![0].trade_id).toBe(149);
  });

  it('collapses updates of one candle and keeps the chart market and period', () => {
    receive({ type: 'subscribed/candle', channel: 'candle/1/5m', candles: [candle(0, '1')] });
    receive({ type: 'update/candle', channel: 'candle:1:5m', candles: [candle(0, '1.5'), candle(300_000, '1.7')] });
    receive({ type: 'update/candle', channel: 'candle/1/5m', candles: [candle(300_000, '1.8')] });
    receive({ type: 'update/candle', channel: 'candle/1/1h', candles: [candle(0, '9')] });
    flush();
    expect(state().newCandlesticks!.map((b) => [b.time, b.close, b.resolution])).toEqual([
      [0, 1, '5m'],
      [300_000, 1.8, '5m'],
    ]);
  });

  it('empties the pending candles on a trade snapshot', () => {
    receive({ type: 'subscribed/candle', channel: 'candle/1/5m', candles: [candle(0, '1')] });
    receive({ type: 'subscribed/trade_fe', channel: 'trade_fe/1', trades: [] });
    flush();
    expect(state().newCandlesticks).toBeNull();
    receive({ type: 'update/candle', channel: 'candle/1/5m', candles: [candle(0, '1.2')] });
    flush();
    expect(state().newCandlesticks!.map((b) => b.close)).toEqual([1.2]);
  });
});

describe('statistics and height', () => {
  it('keeps only listed markets and assets', () => {
    receive({
      type: 'subscribed/market_stats',
      channel: 'market_stats/all',
      market_stats: { 1: { mark_price: '5' }, 77: { mark_price: '1' } },
    });
    receive({
      type: 'update/market_stats',
      channel: 'market_stats/all',
      market_stats: { 2: { mark_price: '6' }, 78: { mark_price: '1' } },
    });
    receive({ type: 'update/asset_stats', channel: 'asset_stats/all', asset_stats: { 3: { index_price: '1' }, 99: { index_price: '1' } } });
    expect(Object.keys(state().perpsMarketsStats)).toEqual(['1']);
    flush();
    expect(Object.keys(state().perpsMarketsStats)).toEqual(['1', '2']);
    expect(Object.keys(state().assetsStats)).toEqual(['3']);
  });

  it('writes a height snapshot at once and updates at the flush', () => {
    receive({ type: 'subscribed/asset_stats', channel: 'asset_stats/all', asset_stats: {} });
    receive({ type: 'subscribed/height', channel: 'height', height: 10 });
    expect(state().height).toBe(10);
    receive({ type: 'update/height', channel: 'height', height: 11 });
    expect(state().height).toBe(10);
    flush();
    expect(state().height).toBe(11);
  });

  it('wakes no subscriber when what arrived changes nothing, and keeps unchanged entries', () => {
    const stats = { 1: { mark_price: '5', index_price: '5' }, 2: { mark_price: '6', index_price: '6' } };
    receive({ type: 'subscribed/market_stats', channel: 'market_stats/all', market_stats: stats });
    receive({ type: 'subscribed/height', channel: 'height', height: 10 });
    const before = state().perpsMarketsStats;
    const notified = vi.fn();
    const stop = useAppStore.subscribe(notified);
    // Repeats of what the store holds, a delta with no book to merge into, a candle of another period.
    receive({ type: 'update/market_stats', channel: 'market_stats/all', market_stats: stats });
    receive({ type: 'update/height', channel: 'height', height: 10 });
    receive({ type: 'update/order_book', channel: 'order_book@tier2/1', order_book: { asks: [lv('10', '1')], bids: [] } });
    receive({ type: 'update/candle', channel: 'candle/1/1w', candles: [{ t: 1, o: 1, h: 1, l: 1, c: 1, v: 1, V: 1 }] });
    flush();
    expect(notified).not.toHaveBeenCalled();
    expect(state().perpsMarketsStats).toBe(before);
    // One market moves: only its entry is new.
    receive({
      type: 'update/market_stats',
      channel: 'market_stats/all',
      market_stats: { ...stats, 2: { mark_price: '7', index_price: '6' } },
    });
    flush();
    expect(notified).toHaveBeenCalledTimes(1);
    expect(state().perpsMarketsStats[1]).toBe(before[1]);
    expect(state().perpsMarketsStats[2].mark_price).toBe(7);
    stop();
  });
});

describe('account messages', () => {
  it('are written at once into an entry created on first sight', () => {
    receive({
      type: 'subscribed/account_all_assets',
      channel: 'account_all_assets:7',
      assets: { 3: { balance: '5', locked_balance: '1', margin_balance: '5' }, 99: { balance: '1' } },
    });
    expect(state().accounts[7]).toEqual({
      assetBalances: { 3: { balance: 5, locked_balance: 1, margin_balance: 5, available_balance: 4, available_margin_balance: 5 } },
    });
  });

  it('ignore the trades of the trade snapshot but keep its volumes', () => {
    receive({
      type: 'subscribed/account_all_trades',
      channel: 'account_all_trades/7',
      trades: { 1: [{ usd_amount: '5' }] },
      total_volume: 9,
    });
    expect(state().accounts[7]).toEqual({ trades: {}, weeklyVolume: 0, dailyVolume: 0, monthlyVolume: undefined, totalVolume: 9 });
  });

  it('merge a positions update without positions into the shares', () => {
    useAppStore.setState({
      accounts: {
        7: { positions: { 1: { position: 1, sign: 1 } as Position }, shares: [{ public_pool_index: 4, shares_amount: 2 } as PoolShare] },
      },
    });
    receive({
      type: 'update/account_all_positions_fe',
      channel: 'account_all_positions_fe/7',
      shares: [{ public_pool_index: 4, shares_amount: '0', principal_amount: '0' }],
    });
    expect(state().accounts[7]).toEqual({ positions: { 1: { position: 1, sign: 1 } }, shares: [] });
  });

  it('hand notifications to the callback in order', () => {
    const notify = vi.fn();
    receive(
      {
        type: 'update/notification',
        channel: 'notification/7',
        notifs: [
          { id: 'a', kind: 'x' },
          { id: 'b', kind: 'announcement' },
        ],
      },
      notify,
    );
    expect(notify.mock.calls.map((c) => c[0].id)).toEqual(['a', 'b']);
  });
});

describe('hidden page', () => {
  // A stand-in document the page can hide and show again.
  const page = Object.assign(new EventTarget(), { hidden: false });
  const setHidden = (hidden: boolean) => {
    page.hidden = hidden;
    page.dispatchEvent(new Event('visibilitychange'));
  };
  beforeEach(() => {
    page.hidden = false;
    vi.stubGlobal('document', page);
  });
  afterEach(() => vi.unstubAllGlobals());

  it('holds book and trades while hidden, lets prices out every 2 s, and catches up the moment it shows', () => {
    receive({ type: 'subscribed/order_book', channel: 'order_book@tier2/1', order_book: { asks: [lv('10', '1')], bids: [] } });
    receive({ type: 'subscribed/trade_fe', channel: 'trade_fe/1', trades: [] });
    receive({ type: 'subscribed/market_stats', channel: 'market_stats/all', market_stats: { 1: { mark_price: '5' } } });
    receive({ type: 'update/market_stats', channel: 'market_stats/all', market_stats: { 1: { mark_price: '5.5' } } });
    flush(); // the last flush before the page hides
    setHidden(true);
    receive({ type: 'update/order_book', channel: 'order_book@tier2/1', order_book: { asks: [lv('10', '0'), lv('11', '2')], bids: [] } });
    receive({ type: 'update/order_book', channel: 'order_book@tier2/1', order_book: { asks: [lv('12', '3')], bids: [] } });
    receive({
      type: 'update/trade_fe',
      channel: 'trade_fe/1',
      trades: [{ type: 'trade', trade_id: 1, price: '11', size: '1', usd_amount: '11' }],
    });
    receive({ type: 'update/market_stats', channel: 'market_stats/all', market_stats: { 1: { mark_price: '6' } } });
    flush();
    expect(state().perpsMarketsStats[1]).toMatchObject({ mark_price: 5.5 }); // hidden: prices go out every 2 s
    vi.advanceTimersByTime(1_500);
    expect(state().perpsMarketsStats[1]).toMatchObject({ mark_price: 6 });
    expect(state().orderBook).toEqual({ asks: [{ price: 10, size: 1 }], bids: [] });
    expect(state().trades).toEqual([]);

    setHidden(false);
    expect(state().orderBook).toEqual({
      asks: [
        { price: 11, size: 2 },
        { price: 12, size: 3 },
      ],
      bids: [],
    });
    expect(state().trades).toHaveLength(1);
  });

  it('lets a book that wandered over too many levels while hidden out anyway', () => {
    receive({ type: 'subscribed/order_book', channel: 'order_book@tier2/1', order_book: { asks: [lv('10', '1')], bids: [] } });
    setHidden(true);
    const levels = (from: number, n: number) => Array.from({ length: n }, (_, i) => lv(String(from + i), '1'));
    receive({ type: 'update/order_book', channel: 'order_book@tier2/1', order_book: { asks: levels(100, 1_000), bids: [] } });
    flush();
    expect(state().orderBook!.asks).toHaveLength(1);
    receive({ type: 'update/order_book', channel: 'order_book@tier2/1', order_book: { asks: [], bids: levels(1, 1) } });
    flush();
    expect(state().orderBook!.asks).toHaveLength(1_001);
    expect(state().orderBook!.bids).toHaveLength(1);
  });

  it('lets a fresh snapshot taken while hidden replace what was held', () => {
    receive({ type: 'subscribed/order_book', channel: 'order_book@tier2/1', order_book: { asks: [lv('10', '1')], bids: [] } });
    setHidden(true);
    receive({ type: 'update/order_book', channel: 'order_book@tier2/1', order_book: { asks: [lv('10.5', '1')], bids: [] } });
    receive({ type: 'subscribed/order_book', channel: 'order_book@tier2/1', order_book: { asks: [lv('20', '1')], bids: [] } });
    setHidden(false);
    flush();
    expect(state().orderBook).toEqual({ asks: [{ price: 20, size: 1 }], bids: [] });
  });
});
