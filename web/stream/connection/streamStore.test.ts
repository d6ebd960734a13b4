import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { coreConfig } from '../../core/init/coreConfig';
import { useAppStore } from '../../core/store';
import { FakeSocket } from '../testing/fakeSocket';
import { seedMarkets } from '../testing/marketFixture';
import { resetStreamBuffersForTest } from '../merge/streamBuffers';
import { startConnectLoop, startKeepAlive } from './connectionTimers';
import { useStreamStore } from './streamStore';
import { isRetryExhaustedTimeout, isTimeoutError } from './channels';

const appInitial = useAppStore.getState();
const actions = () => useStreamStore.getState().actions;
const noToken = async () => null;

async function connect(encoding: 'json' | 'msgpack' = 'json') {
  await actions().init('ws://x/stream', () => {}, noToken, encoding, null);
  FakeSocket.last.open();
  return FakeSocket.last;
}

beforeEach(() => {
  vi.useFakeTimers();
  vi.stubGlobal('WebSocket', FakeSocket);
  FakeSocket.reset();
  useAppStore.setState(appInitial, true);
  seedMarkets();
  useStreamStore.setState({ marketId: null, feeds: {}, channels: {} });
});
afterEach(() => {
  actions().forceClose();
  resetStreamBuffersForTest();
  coreConfig.captureException = () => '';
  vi.unstubAllGlobals();
  vi.useRealTimers();
});

describe('opening the connection', () => {
  it('opens one socket however often init is called, even before it opened', async () => {
    const a = actions().init('ws://x/stream', () => {}, noToken, 'json', null);
    const b = actions().init('ws://x/stream', () => {}, noToken, 'json', null);
    await Promise.all([a, b]);
    expect(FakeSocket.all).toHaveLength(1);
    FakeSocket.last.open();
    await actions().init('ws://x/stream', () => {}, noToken, 'json', null);
    expect(FakeSocket.all).toHaveLength(1);
  });

  it.each([
    ['token', { token: '1700:5:4:ab' }, 'srv', '?encoding=msgpack&readonly=true&auth=1700%3A5%3A4%3Aab&server=auth'],
    ['custom server', null, 'my srv&x=1', '?encoding=msgpack&readonly=true&server=my+srv%26x%3D1'],
    ['neither', null, null, '?encoding=msgpack&readonly=true'],
  ])('builds the URL with %s', async (_, token, server, query) => {
    await actions().init(
      'ws://x/stream',
      () => {},
      async () => token,
      'msgpack',
      server,
    );
    expect(FakeSocket.last.url).toBe('ws://x/stream' + query);
    expect(FakeSocket.last.binaryType).toBe('arraybuffer');
  });

  it('never writes the token to the console or to error reports', async () => {
    const seen: string[] = [];
    const spies = (['log', 'warn', 'error', 'info', 'debug'] as const).map((k) =>
      vi.spyOn(console, k).mockImplementation((...args: unknown[]) => void seen.push(JSON.stringify(args))),
    );
    coreConfig.captureException = (e, tags) => (seen.push(String(e), JSON.stringify(tags)), '');
    await actions().init(
      'ws://x/stream',
      () => {},
      async () => ({ token: 'SECRET-TOKEN' }),
      'json',
      null,
    );
    const ws = FakeSocket.last;
    ws.open();
    ws.receive({ type: 'connected', session_id: 's' });
    ws.receive('garbage');
    ws.receive({ type: 'update/order_book', channel: 'order_book@tier2/0', order_book: { asks: 1 } });
    await actions().switchAccount(
      4,
      true,
      async () => {},
      async () => ({ token: 'SECRET-TOKEN' }),
    );
    spies.forEach((s) => s.mockRestore());
    expect(seen.join('\n')).not.toContain('SECRET');
    expect(seen.length).toBeGreaterThan(0);
  });

  it('subscribes the three statistics channels on open, then the held candle channel', async () => {
    useAppStore.setState({ currentMarketId: 1 });
    actions().subscribeCandle();
    const ws = await connect();
    expect(ws.sent.slice(0, 4)).toEqual([
      { type: 'subscribe', channel: 'market_stats/all', flush_interval: '250' },
      { type: 'subscribe', channel: 'spot_market_stats/all', flush_interval: '250' },
      { type: 'subscribe', channel: 'asset_stats/all', flush_interval: '250' },
      { type: 'subscribe', channel: 'candle/1/5m' },
    ]);
  });
});

describe('subscription acknowledgement and resend', () => {
  it('sends an unacknowledged channel 10 times on the 3/6/10/15 s schedule, then gives up', async () => {
    const ws = await connect();
    const start = Date.now();
    const times: number[] = [];
    const origSend = ws.send.bind(ws);
    ws.send = (text: string) => {
      if (JSON.parse(text).channel === 'height') times.push((Date.now() - start) / 1000);
      origSend(text);
    };
    actions().subscribeHeight();
    vi.advanceTimersByTime(200_000);
    expect(times).toEqual([0, 3, 9, 19, 34, 49, 64, 79, 94, 109]);
    const entry = useStreamStore.getState().channels.height;
    expect(entry.retries).toBe(10);
    expect(entry.timeout).not.toBeNull();
    expect(isRetryExhaustedTimeout(entry)).toBe(true);
  });

  it('disarms on an acknowledgement written with ":" and restarts the count', async () => {
    const ws = await connect();
    actions().subscribeMarket(5);
    vi.advanceTimersByTime(3_000);
    expect(ws.sentOf('subscribe', 'order_book@tier2/5')).toHaveLength(2);
    expect([
      isTimeoutError(useStreamStore.getState().channels['order_book@tier2/5']),
      isRetryExhaustedTimeout(useStreamStore.getState().channels['order_book@tier2/5']),
    ]).toEqual([true, false]);
    ws.receive({ type: 'subscribed/order_book', channel: 'order_book@tier2:5', order_book: { asks: [], bids: [] } });
    expect(useStreamStore.getState().channels['order_book@tier2/5']).toEqual({ retries: 0, timeout: null });
    vi.advanceTimersByTime(60_000);
    expect(ws.sentOf('subscribe', 'order_book@tier2/5')).toHaveLength(2);
    // Sent again with no unsubscribe in between: a full schedule again, not cut short.
    actions().subscribeChannel({ type: 'subscribe', channel: 'order_book@tier2/5' });
    vi.advanceTimersByTime(200_000);
    expect(ws.sentOf('subscribe', 'order_book@tier2/5')).toHaveLength(12);
  });

  it('sends an unsubscribe only for a channel it holds, and forgets it', async () => {
    const ws = await connect();
    actions().unsubscribeMarket();
    useStreamStore.setState({ marketId: 7 });
    actions().unsubscribeMarket();
    actions().unsubscribeChannel({ type: 'unsubscribe', channel: 'height' });
    expect(ws.sentOf('unsubscribe')).toHaveLength(0);
    actions().subscribeMarket(7);
    actions().unsubscribeMarket();
    expect(ws.sentOf('unsubscribe').map((m) => m.channel)).toEqual(['trade_fe/7', 'order_book@tier2/7']);
    expect(useStreamStore.getState().channels['trade_fe/7']).toBeUndefined();
    vi.advanceTimersByTime(60_000);
    expect(ws.sentOf('subscribe', 'trade_fe/7')).toHaveLength(1);
  });
});

describe('feeds held by screens', () => {
  it('sends one subscribe for any number of holders and unsubscribes when the last leaves', async () => {
    const ws = await connect();
    actions().subscribeMarket(4);
    actions().subscribeMarket(4);
    actions().subscribePublicPool(11);
    actions().subscribePublicPool(11, { skipTrades: true });
    expect(ws.subscribedChannels().slice(3)).toEqual([
      'trade_fe/4',
      'order_book@tier2/4',
      'pool_info/11',
      'account_all_positions_fe/11',
      'account_all_assets/11',
      'account_all_trades/11',
    ]);
    actions().unsubscribeMarket(4);
    actions().unsubscribePublicPool(11);
    // Only the trades nobody else wants go; the other pool view keeps the rest.
    expect(ws.sentOf('unsubscribe').map((m) => m.channel)).toEqual(['account_all_trades/11']);
    actions().unsubscribeMarket(4);
    actions().unsubscribePublicPool(11, { skipTrades: true });
    actions().unsubscribePublicPool(11, { skipTrades: true });
    expect(ws.sentOf('unsubscribe').map((m) => m.channel)).toEqual([
      'account_all_trades/11',
      'trade_fe/4',
      'order_book@tier2/4',
      'pool_info/11',
      'account_all_positions_fe/11',
      'account_all_assets/11',
    ]);
    expect(useStreamStore.getState().feeds).toEqual({});
  });

  it('subscribes what was held before the connection once it opens, and a moved market only once', async () => {
    actions().subscribeStakingPool(12);
    actions().subscribeMarket(1);
    actions().unsubscribeMarket(1);
    actions().subscribeMarket(3);
    const ws = await connect();
    expect(ws.subscribedChannels().slice(3)).toEqual(['pool_info/12', 'account_all_assets/12', 'trade_fe/3', 'order_book@tier2/3']);
    expect(ws.sentOf('unsubscribe')).toHaveLength(0);
  });
});

describe('shared candle channel', () => {
  beforeEach(() => useAppStore.setState({ currentMarketId: 0 }));

  it('holds one channel for any number of charts and releases it with the last', async () => {
    const ws = await connect();
    actions().subscribeCandle();
    actions().subscribeCandle();
    expect(ws.subscribedChannels().filter((c) => c.startsWith('candle'))).toEqual(['candle/0/5m']);
    actions().unsubscribeCandle();
    expect(ws.sentOf('unsubscribe')).toHaveLength(0);
    actions().unsubscribeCandle();
    actions().unsubscribeCandle();
    expect(ws.sentOf('unsubscribe', 'candle/0/5m')).toHaveLength(1);
    expect(useStreamStore.getState().feeds).toEqual({});
    expect(useStreamStore.getState().activeCandleSubscription).toBeNull();
  });

  it('keeps the channel when the resolution maps to the same period and moves it otherwise', async () => {
    useAppStore.setState((s) => ({ preferences: { ...s.preferences, candlestickResolution: '1' } }));
    const ws = await connect();
    actions().subscribeCandle();
    useAppStore.setState((s) => ({ preferences: { ...s.preferences, candlestickResolution: '3' } }));
    actions().syncSharedCandleSubscription();
    expect(useStreamStore.getState().activeCandleSubscription?.resolution).toBe('1');
    useAppStore.setState((s) => ({ preferences: { ...s.preferences, candlestickResolution: '60' } }));
    actions().syncSharedCandleSubscription();
    expect(ws.sentOf('unsubscribe').map((m) => m.channel)).toEqual(['candle/0/1m']);
    expect(ws.subscribedChannels()).toContain('candle/0/1h');
  });

  it('uses mark-price candles on a perpetual market only', async () => {
    useAppStore.setState((s) => ({ preferences: { ...s.preferences, showMarkPriceCandles: true } }));
    const ws = await connect();
    actions().subscribeCandle();
    expect(ws.subscribedChannels()).toContain('mark_price_candle/0/5m');
    useAppStore.setState({ currentMarketId: 2048 });
    actions().syncSharedCandleSubscription();
    expect(ws.subscribedChannels()).toContain('candle/2048/5m');
  });
});

describe('account channels', () => {
  const PRIVATE = [
    'account_tx',
    'account_all_orders',
    'account_all_positions_fe',
    'account_all_trades',
    'notification',
    'account_all_assets',
    'account_spot_avg_entry_prices',
  ];
  const token = async (a: number) => ({ token: `tok-${a}` });
  const ready = async () => {};

  it('subscribes the seven channels with the token in order, and moves them on a switch to 0', async () => {
    const ws = await connect();
    await actions().switchAccount(5, true, ready, token);
    expect(ws.sentOf('subscribe').slice(3)).toEqual(PRIVATE.map((c) => ({ type: 'subscribe', channel: `${c}/5`, auth: 'tok-5' })));
    await actions().switchAccount(0, false, ready, token);
    expect(ws.sentOf('unsubscribe').map((m) => m.channel)).toEqual(PRIVATE.map((c) => `${c}/5`));
    expect(ws.sentOf('subscribe')).toHaveLength(3 + 7);
  });

  it('discards a token that arrives after the account changed', async () => {
    const ws = await connect();
    let release!: () => void;
    const slowSigner = new Promise<void>((ok) => (release = ok));
    const first = actions().switchAccount(5, true, () => slowSigner, token);
    await actions().switchAccount(6, true, ready, token);
    release();
    await first;
    const subscribed = ws.subscribedChannels();
    expect(subscribed.filter((c) => c.endsWith('/5'))).toEqual([]);
    expect(subscribed.filter((c) => c.endsWith('/6'))).toHaveLength(7);
  });

  it('reports a missing token and subscribes nothing private', async () => {
    const reports: unknown[][] = [];
    coreConfig.captureException = (e, tags) => (reports.push([(e as Error).message, tags]), '');
    const ws = await connect();
    useAppStore.setState({ accountIndex: 3 });
    await actions().switchAccount(5, true, ready, async () => null);
    expect(ws.sentOf('subscribe')).toHaveLength(3);
    expect(reports).toEqual([['Could not get auth token', { accountIndex: 0, type: 'subscribe_account_channels ' }]]);
  });

  it('gives a pool that is the signed-in account only its pool information', async () => {
    const ws = await connect();
    await actions().switchAccount(9, true, ready, token);
    actions().subscribePublicPool(9);
    actions().subscribePublicPool(11, { skipTrades: true });
    const pools = ws.sentOf('subscribe').filter((m) => !String(m.auth ?? '').startsWith('tok'));
    expect(pools.slice(3)).toEqual([
      { type: 'subscribe', channel: 'pool_info/9' },
      { type: 'subscribe', channel: 'pool_info/11' },
      { type: 'subscribe', channel: 'account_all_positions_fe/11', flush_interval: '2000' },
      { type: 'subscribe', channel: 'account_all_assets/11' },
    ]);
  });
});

describe('keep-alive and reconnection', () => {
  it('answers pings, records pongs, and force-closes about 15 s after the last pong', async () => {
    const ws = await connect();
    const stop = startKeepAlive();
    ws.receive({ type: 'ping' });
    expect(ws.sentOf('pong')).toHaveLength(1);
    for (let i = 0; i < 8; i++) {
      vi.advanceTimersByTime(2_500);
      ws.receive({ type: 'pong' });
    }
    expect(ws.closed).toBe(false);
    const lastPong = Date.now();
    let closedAt = 0;
    for (let i = 1; i <= 8 && !closedAt; i++) {
      vi.advanceTimersByTime(2_500);
      if (ws.closed) closedAt = Date.now() - lastPong;
    }
    expect(closedAt).toBe(15_000);
    expect(ws.sentOf('ping')).toHaveLength(8 + 5);
    expect(useStreamStore.getState().ws).toBeNull();
    stop();
  });

  it('reopens a dropped connection on the 2.5 s loop with a fresh channel table', async () => {
    const stop = startConnectLoop(() => void actions().init('ws://x/stream', () => {}, noToken, 'json', null));
    await vi.advanceTimersByTimeAsync(0);
    FakeSocket.last.open();
    actions().subscribeMarket(2);
    FakeSocket.last.drop();
    const state = useStreamStore.getState();
    expect([state.ws, state.accountIndex, state.marketId, state.lastPingTime]).toEqual([null, 0, 2, null]);
    const sentBefore = FakeSocket.last.sent.length;
    await vi.advanceTimersByTimeAsync(2_500);
    expect(FakeSocket.all[0].sent).toHaveLength(sentBefore);
    expect(FakeSocket.all).toHaveLength(2);
    FakeSocket.last.open();
    // A fresh table: the statistics, then what the screens still hold.
    expect(Object.keys(useStreamStore.getState().channels)).toEqual([
      'market_stats/all',
      'spot_market_stats/all',
      'asset_stats/all',
      'trade_fe/2',
      'order_book@tier2/2',
    ]);
    stop();
  });
});

describe('incoming frames', () => {
  it('drops undecodable frames silently and reports frames it cannot normalise', async () => {
    const reports: unknown[] = [];
    coreConfig.captureException = (_e, tags) => (reports.push(tags), '');
    const ws = await connect();
    ws.receive('{not json');
    ws.receive({ type: 'update/order_book', channel: 'order_book@tier2/0', order_book: { asks: [7] } });
    expect(reports).toEqual([{ type: 'transform_ws_message' }]);
  });

  const book = {
    type: 'subscribed/order_book',
    channel: 'order_book@tier2:0',
    order_book: { asks: [{ price: '10', size: '1' }], bids: [] },
  };
  const stats = { type: 'subscribed/market_stats', channel: 'market_stats/all', market_stats: { 0: { mark_price: '5' } } };
  const orders = {
    type: 'subscribed/account_all_orders',
    channel: 'account_all_orders/7',
    orders: { 0: [{ order_id: '1', status: 'open', price: '10' }] },
  };
  const assets = {
    type: 'subscribed/account_all_assets',
    channel: 'account_all_assets/7',
    assets: { 3: { balance: '5', locked_balance: '0', margin_balance: '5' } },
  };
  const pool = { type: 'subscribed/pool_info', channel: 'pool_info/9', pool_info: { operator_fee: '1' } };
  const height = { type: 'subscribed/height', channel: 'height', height: 10 };
  const app = () => useAppStore.getState();
  it.each([
    ['a book snapshot without its book', book, { type: 'subscribed/order_book', channel: 'order_book@tier2:0' }, () => app().orderBook],
    [
      'a statistics snapshot without its map',
      stats,
      { type: 'subscribed/market_stats', channel: 'market_stats/all' },
      () => app().perpsMarketsStats,
    ],
    [
      'an orders snapshot without its map',
      orders,
      { type: 'subscribed/account_all_orders', channel: 'account_all_orders/7' },
      () => app().accounts[7]?.activeOrders,
    ],
    [
      'a balances snapshot without its map',
      assets,
      { type: 'subscribed/account_all_assets', channel: 'account_all_assets:7' },
      () => app().accounts[7]?.assetBalances,
    ],
    [
      'a pool update without its information',
      pool,
      { type: 'update/pool_info', channel: 'pool_info/9' },
      () => app().accounts[9]?.poolInfo,
    ],
    ['a height update without its height', height, { type: 'update/height', channel: 'height' }, () => app().height],
    [
      'a balances update whose channel names no account',
      assets,
      { type: 'update/account_all_assets', channel: 'account_all_assets', assets: {} },
      () => app().accounts,
    ],
  ])('drops %s, keeps what the store held and reports it', async (_, good, bad, pick) => {
    const reports: unknown[] = [];
    coreConfig.captureException = (_e, tags) => (reports.push(tags), '');
    const ws = await connect();
    actions().subscribeMarket(0);
    ws.receive(good);
    vi.advanceTimersByTime(500);
    const before = structuredClone(pick());
    expect(before).toBeTruthy();
    ws.receive(bad);
    vi.advanceTimersByTime(500);
    expect(pick()).toEqual(before);
    expect(reports).toEqual([{ type: 'transform_ws_message' }]);
  });

  it('reads MessagePack frames with 64-bit integers as numbers', async () => {
    const { Packr } = await import('msgpackr');
    const ws = await connect('msgpack');
    const bytes = new Packr({ useRecords: false, variableMapSize: true }).pack({ type: 'connected', session_id: 's1' });
    ws.onmessage?.({ data: bytes.buffer.slice(bytes.byteOffset, bytes.byteOffset + bytes.byteLength) });
    expect(useStreamStore.getState().wsSessionId).toBe('s1');
  });
});
