import { fakeClock, flush } from './testClock';
import { createWorkerCore } from './workerCore';
import type { HostToWorker, PriceSnapshot, StrategyConfig, WorkerToHost } from './types';

const market = { market_id: 3, size_decimals: 0, price_decimals: 2 };
const START = 1_000_000;
const live: PriceSnapshot = { marketId: 3, markPrice: 99, midPrice: 100, connected: true, updatedAt: START };
const config = (over: Partial<StrategyConfig> = {}): StrategyConfig => ({
  accountIndex: 7,
  marketId: 3,
  isAsk: 0,
  totalSize: 10,
  sliceCount: 3,
  baseIntervalMs: 30_000,
  intervalJitter: 0,
  sizeJitter: 0,
  reduceOnly: true,
  maxSlippagePct: 3,
  rngSeed: 1,
  ...over,
});

function setup() {
  const clock = fakeClock(START);
  const sent: WorkerToHost[] = [];
  const core = createWorkerCore((m) => sent.push(m), clock);
  const send = (m: HostToWorker) => core.handle(m);
  const start = (over: Partial<StrategyConfig> = {}, price = live, kind = 'randomized-twap') =>
    send({ kind: 'start', id: 's1', strategyKind: kind, config: config(over), market, price });
  const events = () => sent.filter((m) => m.kind === 'event').map((m) => (m.kind === 'event' ? m.event : null)!);
  const kinds = () => events().map((e) => (e.type === 'status' ? `status:${e.status}` : e.type));
  const rpcs = () => sent.filter((m): m is Extract<WorkerToHost, { kind: 'rpc' }> => m.kind === 'rpc');
  const answer = (requestId: number, result: unknown, ok = true, error?: string) => {
    send({ kind: 'rpcResult', requestId, ok, result, error });
    return flush();
  };
  const progress = () =>
    events()
      .filter((e) => e.type === 'progress')
      .at(-1)!;
  // The host's feed: the statistics change every second and each change reaches the worker.
  let feedTimer: unknown = null;
  const feed = () => {
    send({ kind: 'price', price: { ...live, updatedAt: clock.now() } });
    feedTimer = clock.setTimer(feed, 1_000);
  };
  const stopFeed = () => clock.clearTimer(feedTimer);
  return { clock, sent, core, send, start, events, kinds, rpcs, answer, progress, feed, stopFeed };
}

type Setup = ReturnType<typeof setup>;

describe('strategy worker', () => {
  it('runs a plan to completion in the fixed event order', async () => {
    const w = setup();
    w.start();
    w.feed();
    expect(w.kinds()).toEqual(['status:running', 'execution', 'progress']);
    await w.clock.advance(0);
    expect(w.rpcs().map((r) => r.requestId)).toEqual([1]);
    expect(w.rpcs()[0]).toMatchObject({
      method: 'submitOrder',
      input: {
        accountIndex: 7,
        orderBookIndex: 3,
        baseAmount: 3,
        price: 10300,
        isAsk: 0,
        orderType: 1,
        timeInForce: 0,
        reduceOnly: 1,
        triggerPrice: 0,
        orderExpiry: 0,
      },
    });
    await w.answer(1, { ok: true, orderId: '11', filledBaseAmount: 2 });
    for (const [id, at] of [
      [2, 30_000],
      [3, 30_000],
    ]) {
      await w.clock.advance(at);
      await w.answer(id, { ok: true, orderId: String(10 + id), filledBaseAmount: 1 });
    }
    expect(w.kinds()).toEqual([
      'status:running',
      'execution',
      'progress',
      'slice_submitted',
      'execution',
      'progress',
      'slice_submitted',
      'execution',
      'progress',
      'slice_submitted',
      'execution',
      'status:completed',
      'progress',
    ]);
    expect(w.progress()).toMatchObject({
      progress: {
        status: 'completed',
        totalBaseAmount: 10,
        submittedBaseAmount: 10,
        filledBaseAmount: 4,
        slicesSubmitted: 3,
        nextSliceAt: null,
      },
    });
    expect(w.core.runningCount()).toBe(0);
  });

  it.each([
    ['unknown market', { marketId: 9 }, 'Market 9 not found'],
    ['size below a unit', { totalSize: 0.2 }, 'Could not build a valid plan (size too small)'],
  ])('a failed start (%s) never says running', (_, over, reason) => {
    const w = setup();
    w.start(over);
    expect(w.events()).toEqual([{ type: 'status', status: 'aborted', reason }, expect.objectContaining({ type: 'progress' })]);
  });

  it('refuses an unknown kind before anything starts', () => {
    const w = setup();
    expect(() => w.start({}, live, 'grid')).toThrow('Unknown strategy kind: grid');
    expect(w.sent).toEqual([]);
  });

  it.each([
    ['a refusal without text', false, undefined, undefined, 'order rpc failed'],
    ['an answer not ok', true, { ok: false, error: 'not enough margin' }, undefined, 'not enough margin'],
    ['an answer not ok without text', true, { ok: false }, undefined, 'Order submission failed'],
  ])('%s aborts and counts nothing as submitted', async (_, ok, result, error, reason) => {
    const w = setup();
    w.start();
    await w.clock.advance(0);
    await w.answer(1, result, ok, error);
    expect(w.kinds().slice(-3)).toEqual(['slice_submitted', 'status:aborted', 'progress']);
    expect(w.progress()).toMatchObject({ progress: { status: 'aborted', lastError: reason, submittedBaseAmount: 0, slicesSubmitted: 0 } });
  });

  it('uses the mark price when there is no mid, and aborts with no price at all', async () => {
    const w = setup();
    w.start({}, { ...live, midPrice: null, markPrice: 50 });
    await w.clock.advance(0);
    expect(w.rpcs()[0].input).toMatchObject({ price: 5150 });
    const v = setup();
    v.start({}, { ...live, midPrice: 0, markPrice: null });
    await v.clock.advance(0);
    expect(v.progress()).toMatchObject({ progress: { status: 'aborted', lastError: 'No live price available' } });
  });

  const disconnected = { progress: { status: 'aborted', lastError: 'Market data feed disconnected', nextSliceAt: null } };

  it.each([
    [
      'the feed says not connected, although it carries a mid price',
      async (w: Setup) => {
        w.stopFeed();
        w.send({ kind: 'price', price: { ...live, connected: false, updatedAt: w.clock.now() } });
        await w.clock.advance(30_000);
      },
    ],
    [
      'the feed stalls: no price for 5 minutes',
      async (w: Setup) => {
        w.stopFeed();
        await w.clock.advance(300_000);
      },
    ],
    [
      'the machine sleeps 5 minutes and the slice fires before any new price',
      async (w: Setup) => {
        w.stopFeed();
        w.clock.sleep(300_000);
        await w.clock.advance(0);
      },
    ],
    [
      'the machine sleeps 5 minutes and a fresh price comes in before the overdue slice fires',
      async (w: Setup) => {
        w.clock.sleep(300_000);
        await w.clock.advance(0);
      },
    ],
  ])('aborts, sending nothing more, when a slice is due and %s', async (_, gap) => {
    const w = setup();
    w.start();
    w.feed();
    await w.clock.advance(0);
    await w.answer(1, { ok: true, orderId: '1', filledBaseAmount: 3 });
    await gap(w);
    // Waiting instead would send every slice planned inside the gap at once when it ends.
    w.feed();
    await w.clock.advance(120_000);
    expect(w.rpcs()).toHaveLength(1);
    expect(w.kinds().slice(-2)).toEqual(['status:aborted', 'progress']);
    expect(w.progress()).toMatchObject(disconnected);
  });

  it('sends a slice made late by a slow submission at once while the feed stayed live, keeping the planned times', async () => {
    const w = setup();
    w.start();
    w.feed();
    const planned = w.events().find((e) => e.type === 'execution')!;
    await w.clock.advance(0);
    await w.clock.advance(45_000);
    await w.answer(1, { ok: true, orderId: '1', filledBaseAmount: 3 });
    // Slice 1 was due at +30 s: it goes at once.
    await w.clock.advance(0);
    expect(w.rpcs()).toHaveLength(2);
    await w.answer(2, { ok: true, orderId: '2', filledBaseAmount: 3 });
    const last = w
      .events()
      .filter((e) => e.type === 'execution')
      .at(-1)!;
    expect(last.type === 'execution' && last.snapshot.slices).toEqual(planned.type === 'execution' && planned.snapshot.slices);
  });

  it('aborts at the first slice when the launch price is already stale', async () => {
    const w = setup();
    w.start({}, { ...live, updatedAt: START - 10_000 });
    await w.clock.advance(0);
    expect(w.rpcs()).toEqual([]);
    expect(w.progress()).toMatchObject(disconnected);
  });

  it('after a stop, a slice that was out still reports its order and fill, then nothing more happens', async () => {
    const w = setup();
    w.start();
    await w.clock.advance(0);
    w.send({ kind: 'stop', id: 's1' });
    expect(w.kinds().slice(-2)).toEqual(['status:aborted', 'progress']);
    await w.answer(1, { ok: true, orderId: '77', filledBaseAmount: 2 });
    expect(w.events().at(-2)).toMatchObject({ type: 'slice_submitted', orderId: '77', requestedBaseAmount: 3 });
    expect(w.progress()).toMatchObject({
      progress: { status: 'aborted', lastError: 'Stopped by user', filledBaseAmount: 2, slicesSubmitted: 1 },
    });
    await w.clock.advance(120_000);
    expect(w.rpcs()).toHaveLength(1);
    const before = w.sent.length;
    w.send({ kind: 'stop', id: 's1', reason: 'again' });
    await w.answer(99, {});
    expect(w.sent).toHaveLength(before);
  });
});
