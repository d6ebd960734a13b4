// @vitest-environment jsdom
import { selectOrderBookMetas } from '../../core/selectors/marketSelectors';
import { useAppStore } from '../../core/store/appStore';
import { sendCreateOrder } from '../../tx/builders/sendOrders';
import { useStreamStore } from '../../stream/connection/streamStore';
import { flush } from '../worker/testClock';
import type { HostToWorker, WorkerToHost } from '../worker/types';
import { ANOTHER_TAB, createStrategyEngine, type WorkerLike } from './engine';
import { STORAGE_KEY, writeStoredRecords, type StrategyRecord } from './records';
import { reloadStoredRecords, setStoreWriter, useStrategiesStore } from './strategiesStore';
import { fakeLockManager } from './testLocks';

vi.mock('../../tx/builders/sendOrders', () => ({ sendCreateOrder: vi.fn(), sendCancelOrder: vi.fn() }));
vi.mock('../../app/analytics', () => ({ analytics: { track: vi.fn() }, EVENTS: {} }));

const config = {
  accountIndex: 5,
  marketId: 0,
  isAsk: 0 as const,
  totalSize: 0.01,
  sliceCount: 3,
  baseIntervalMs: 30_000,
  intervalJitter: 0.4,
  sizeJitter: 0.3,
  reduceOnly: false,
  maxSlippagePct: 3,
};

function fakeWorker() {
  const received: HostToWorker[] = [];
  const w: WorkerLike & { received: HostToWorker[]; emit(m: WorkerToHost): void } = {
    received,
    onmessage: null,
    postMessage: (m) => void received.push(m),
    emit: (m) => w.onmessage?.({ data: m } as MessageEvent<WorkerToHost>),
  };
  return w;
}

const running = (id: string, over: Partial<StrategyRecord['progress']> = {}): StrategyRecord => ({
  id,
  kind: 'randomized-twap',
  config,
  createdAt: 1,
  progress: {
    status: 'running',
    totalBaseAmount: 0,
    submittedBaseAmount: 0,
    filledBaseAmount: 0,
    slicesPlanned: 3,
    slicesSubmitted: 0,
    nextSliceAt: 5,
    ...over,
  },
});

beforeEach(() => {
  setStoreWriter(false);
  localStorage.clear();
  useStrategiesStore.setState({ strategies: {} });
  vi.mocked(sendCreateOrder).mockReset();
  useStreamStore.setState({ ws: {} as WebSocket });
  useAppStore.setState({ perpsMarketsStats: { '0': { mark_price: 100, mid_price: 101 } } as never });
});

describe('strategy engine', () => {
  it('the tab that takes the lead ends records nobody runs, keeping an earlier error', async () => {
    localStorage.setItem(
      STORAGE_KEY,
      writeStoredRecords({ a: running('a'), b: running('b', { lastError: 'Market data feed disconnected' }) }),
    );
    reloadStoredRecords();
    const engine = createStrategyEngine({ locks: fakeLockManager().tab(), makeWorker: fakeWorker });
    await flush();
    expect(engine.isLeader()).toBe(true);
    const s = useStrategiesStore.getState().strategies;
    expect(s.a.progress).toMatchObject({ status: 'aborted', lastError: 'Browser was closed', nextSliceAt: null });
    expect(s.b.progress).toMatchObject({ status: 'aborted', lastError: 'Market data feed disconnected' });
    expect(JSON.parse(localStorage.getItem(STORAGE_KEY)!).state.strategies.a.progress.status).toBe('aborted');
  });

  it('without Web Locks the tab ends left-over running records at load, and keeps what its user does', () => {
    localStorage.setItem(STORAGE_KEY, writeStoredRecords({ a: running('a'), b: running('b') }));
    reloadStoredRecords();
    const engine = createStrategyEngine({ makeWorker: fakeWorker });
    expect(engine.isLeader()).toBe(true);
    expect(useStrategiesStore.getState().strategies.a.progress).toMatchObject({ status: 'aborted', lastError: 'Browser was closed' });
    engine.remove('b');
    expect(Object.keys(JSON.parse(localStorage.getItem(STORAGE_KEY)!).state.strategies)).toEqual(['a']);
  });

  it('a follower cannot launch, leaves the records alone and never writes them', async () => {
    const locks = fakeLockManager();
    const leaderTab = locks.tab();
    await leaderTab.request('quorlin-strategy-engine', { mode: 'exclusive' }, async () => {
      localStorage.setItem(STORAGE_KEY, writeStoredRecords({ a: running('a') }));
      reloadStoredRecords();
      const follower = createStrategyEngine({ locks: locks.tab(), makeWorker: fakeWorker });
      await expect(follower.start('randomized-twap', config)).rejects.toThrow(ANOTHER_TAB);
      expect(useStrategiesStore.getState().strategies.a.progress.status).toBe('running');
      useStrategiesStore.getState().setExecution('a', { startedAt: 1, executedCount: 0, slices: [] });
      expect(JSON.parse(localStorage.getItem(STORAGE_KEY)!).state.strategies.a.execution).toBeUndefined();
    });
  });

  it('launches, answers slice requests in order, and tracks a slice that was out when stopped', async () => {
    expect(selectOrderBookMetas(useAppStore.getState())['0']).toBeDefined();
    const worker = fakeWorker();
    const engine = createStrategyEngine({ locks: fakeLockManager().tab(), makeWorker: () => worker, fillWaitMs: 0 });
    const id = await engine.start('randomized-twap', config);
    expect(worker.received.find((m) => m.kind === 'start')).toMatchObject({
      kind: 'start',
      id,
      price: { marketId: 0, markPrice: 100, midPrice: 101, connected: true },
    });
    expect(useStrategiesStore.getState().strategies[id].progress).toMatchObject({ status: 'running', slicesPlanned: 3 });

    vi.mocked(sendCreateOrder)
      .mockRejectedValueOnce(new Error('not enough margin'))
      .mockResolvedValueOnce({ hash: 'h', status: 2, event_info: '{"i":9223372036854775807}' });
    const input = {
      accountIndex: 5,
      orderBookIndex: 0,
      baseAmount: 33,
      price: 10403,
      isAsk: 0,
      orderType: 1,
      timeInForce: 0,
      reduceOnly: 0,
      triggerPrice: 0,
      orderExpiry: 0,
    };
    worker.emit({ kind: 'rpc', requestId: 1, id, method: 'submitOrder', input: input as never });
    worker.emit({ kind: 'rpc', requestId: 2, id, method: 'submitOrder', input: input as never });
    await vi.waitFor(() => expect(worker.received.filter((m) => m.kind === 'rpcResult')).toHaveLength(2));
    expect(worker.received.filter((m) => m.kind === 'rpcResult')).toEqual([
      { kind: 'rpcResult', requestId: 1, ok: false, error: 'not enough margin' },
      { kind: 'rpcResult', requestId: 2, ok: true, result: { ok: true, orderId: '9223372036854775807', filledBaseAmount: 0 } },
    ]);

    engine.stop(id, 'Stopped by user');
    expect(worker.received.at(-1)).toEqual({ kind: 'stop', id, reason: 'Stopped by user' });
    expect(useStrategiesStore.getState().strategies[id].progress).toMatchObject({ status: 'aborted', lastError: 'Stopped by user' });
    worker.emit({
      kind: 'event',
      id,
      event: {
        type: 'slice_submitted',
        index: 0,
        result: { ok: true, orderId: '9223372036854775807' },
        orderId: '9223372036854775807',
        requestedBaseAmount: 33,
      },
    });
    expect(useStrategiesStore.getState().strategies[id].fills?.submissions).toEqual([
      { requestedBaseAmount: 33, orderId: '9223372036854775807' },
    ]);
    engine.dispose();
  });

  it('a stream that is down sends the worker a price that is not live', async () => {
    useStreamStore.setState({ ws: null });
    const worker = fakeWorker();
    const engine = createStrategyEngine({ locks: fakeLockManager().tab(), makeWorker: () => worker });
    await engine.start('randomized-twap', config);
    expect(worker.received.find((m) => m.kind === 'start')).toMatchObject({ price: { connected: false } });
    useStreamStore.setState({ ws: {} as WebSocket });
    expect(worker.received.at(-1)).toMatchObject({ kind: 'price', price: { marketId: 0, connected: true } });
    engine.dispose();
  });

  it('a second launch on a market whose statistics froze does not hand the worker a live price', async () => {
    vi.useFakeTimers();
    try {
      const worker = fakeWorker();
      const engine = createStrategyEngine({ locks: fakeLockManager().tab(), makeWorker: () => worker });
      await engine.start('randomized-twap', config);
      vi.advanceTimersByTime(11_000);
      expect(worker.received.at(-1)).toMatchObject({ kind: 'price', price: { marketId: 0, connected: false } });
      await engine.start('randomized-twap', config);
      expect(worker.received.filter((m) => m.kind === 'start').at(-1)).toMatchObject({ price: { marketId: 0, connected: false } });
      // The feed still owes the worker a live price once the statistics move.
      useAppStore.setState({ perpsMarketsStats: { '0': { mark_price: 102, mid_price: 103 } } as never });
      expect(worker.received.at(-1)).toMatchObject({ kind: 'price', price: { marketId: 0, markPrice: 102, connected: true } });
      engine.dispose();
    } finally {
      vi.useRealTimers();
    }
  });
});

describe('a slice whose transaction executed but whose event information cannot be read', () => {
  const input = {
    accountIndex: 5,
    orderBookIndex: 0,
    baseAmount: 33,
    price: 10403,
    isAsk: 0,
    orderType: 1,
    timeInForce: 0,
    reduceOnly: 0,
    triggerPrice: 0,
    orderExpiry: 0,
  };
  const signed = '{"AccountIndex":5,"OrderBookIndex":0,"ClientOrderIndex":281474976710655,"BaseAmount":33}';

  it.each([
    [
      'found by its client order index, with what it filled',
      signed,
      { ok: true, clientOrderIndex: '281474976710655', filledBaseAmount: 33 },
    ],
    ['with nothing to find it by', 'garbled', { ok: true, filledBaseAmount: 0 }],
  ])('is placed: %s', async (_, info, result) => {
    useAppStore.setState({
      accounts: {
        5: {
          inactiveOrders: {
            0: [
              {
                order_id: '12',
                client_order_id: '281474976710655',
                status: 'filled',
                filled_base_amount: 0.0033,
                filled_quote_amount: 0.3333,
              } as never,
            ],
          },
        },
      },
    });
    vi.mocked(sendCreateOrder).mockResolvedValueOnce({ hash: 'h', status: 2, event_info: '{"i":', info });
    const worker = fakeWorker();
    const engine = createStrategyEngine({ locks: fakeLockManager().tab(), makeWorker: () => worker, fillWaitMs: 0 });
    const id = await engine.start('randomized-twap', config);
    worker.emit({ kind: 'rpc', requestId: 1, id, method: 'submitOrder', input: input as never });
    await vi.waitFor(() =>
      expect(worker.received.find((m) => m.kind === 'rpcResult')).toEqual({ kind: 'rpcResult', requestId: 1, ok: true, result }),
    );
    engine.dispose();
  });

  it('counts its fill in the strategy record', async () => {
    useAppStore.setState({
      accounts: {
        5: {
          inactiveOrders: {
            0: [
              { order_id: '12', client_order_id: '77', status: 'filled', filled_base_amount: 0.0033, filled_quote_amount: 0.3333 } as never,
            ],
          },
        },
      },
    });
    const worker = fakeWorker();
    const engine = createStrategyEngine({ locks: fakeLockManager().tab(), makeWorker: () => worker });
    const id = await engine.start('randomized-twap', config);
    worker.emit({
      kind: 'event',
      id,
      event: { type: 'slice_submitted', index: 0, result: { ok: true }, clientOrderIndex: '77', requestedBaseAmount: 33 },
    });
    expect(useStrategiesStore.getState().strategies[id].fills).toMatchObject({ filledBase: 0.0033, avgFillPrice: 101 });
    engine.dispose();
  });
});

describe('price feed', () => {
  it('the first launch on a market whose statistics froze a minute earlier does not hand the worker a live price', async () => {
    vi.useFakeTimers();
    try {
      const worker = fakeWorker();
      // The engine is made at page load; the statistics then stop changing.
      const engine = createStrategyEngine({ locks: fakeLockManager().tab(), makeWorker: () => worker });
      vi.advanceTimersByTime(60_000);
      await engine.start('randomized-twap', config);
      expect(worker.received.find((m) => m.kind === 'start')).toMatchObject({ price: { marketId: 0, markPrice: 100, connected: false } });
      engine.dispose();
    } finally {
      vi.useRealTimers();
    }
  });

  it('a market whose statistics stop moving goes stale after 10 s and comes back live with the next change', async () => {
    const { startPriceFeed, watchStatsChanges } = await import('./priceFeed');
    vi.useFakeTimers();
    let now = 0;
    const sent: { connected: boolean; markPrice: number | null }[] = [];
    const clock = watchStatsChanges(() => now);
    const { stop } = startPriceFeed({ markets: () => [0], send: (p) => sent.push(p), now: () => now, clock });
    expect(sent.at(-1)).toMatchObject({ connected: true, markPrice: 100 });
    now = 9_000;
    vi.advanceTimersByTime(1_000);
    expect(sent.at(-1)?.connected).toBe(true);
    now = 10_500;
    vi.advanceTimersByTime(1_000);
    expect(sent.at(-1)?.connected).toBe(false);
    useAppStore.setState({ perpsMarketsStats: { '0': { mark_price: 102, mid_price: 103 } } as never });
    expect(sent.at(-1)).toMatchObject({ connected: true, markPrice: 102 });
    stop();
    clock.stop();
    vi.useRealTimers();
  });
});
