import { flush } from '../worker/testClock';
import { createLeadership } from './leadership';
import { fakeLockManager } from './testLocks';
import { nextFills, pruneRecords, readStoredRecords, writeStoredRecords, type StrategyRecord, type StrategySubmission } from './records';
import { createSerialChain, orderIdOf } from './orderRpc';

const record = (
  id: string,
  createdAt: number,
  status: 'running' | 'completed' | 'aborted' = 'completed',
  over: Partial<StrategyRecord> = {},
): StrategyRecord => ({
  id,
  kind: 'randomized-twap',
  createdAt,
  config: {
    accountIndex: 1,
    marketId: 0,
    isAsk: 0,
    totalSize: 1,
    sliceCount: 3,
    baseIntervalMs: 30_000,
    intervalJitter: 0.4,
    sizeJitter: 0.3,
    reduceOnly: false,
    maxSlippagePct: 3,
  },
  progress: {
    status,
    totalBaseAmount: 0,
    submittedBaseAmount: 0,
    filledBaseAmount: 0,
    slicesPlanned: 3,
    slicesSubmitted: 0,
    nextSliceAt: null,
  },
  ...over,
});

describe('leadership', () => {
  it('one tab leads; the other is refused until the leader closes, then takes over by itself', async () => {
    const locks = fakeLockManager();
    const first = locks.tab();
    const second = locks.tab();
    const led: string[] = [];
    const a = createLeadership(first, () => led.push('a'));
    const b = createLeadership(second, () => led.push('b'));
    await flush();
    expect(await a.tryLead()).toBe(true);
    expect(await b.tryLead()).toBe(false);
    first.close();
    await flush();
    expect(led).toEqual(['a', 'b']);
    expect(b.isLeader()).toBe(true);
  });

  it('without Web Locks the tab leads alone', async () => {
    const l = createLeadership(undefined, () => {});
    expect(await l.tryLead()).toBe(true);
  });
});

describe('stored records', () => {
  it('keeps every running record and the 50 newest finished ones', () => {
    const map: Record<string, StrategyRecord> = { live: record('live', 0, 'running') };
    for (let i = 0; i < 60; i++) map[`f${i}`] = record(`f${i}`, 1000 + i);
    const kept = pruneRecords(map);
    expect(Object.keys(kept)).toHaveLength(51);
    expect(kept.live).toBeDefined();
    expect(kept.f9).toBeUndefined();
    expect(kept.f10).toBeDefined();
  });

  it.each([
    ['another version', JSON.stringify({ state: { strategies: { a: record('a', 1) } }, version: 2 }), []],
    ['unreadable text', '{', []],
    ['right version, wrong shape', JSON.stringify({ state: { strategies: [] }, version: 1 }), []],
    [
      'one damaged record among good ones',
      JSON.stringify({ state: { strategies: { a: record('a', 1), b: { id: 'b', progress: { status: 'lost' } } } }, version: 1 }),
      ['a'],
    ],
  ])('%s', (_, text, ids) => {
    expect(Object.keys(readStoredRecords(text))).toEqual(ids);
  });

  it('reads back what it writes', () => {
    const map = {
      a: record('a', 1, 'running', {
        fills: { submissions: [{ requestedBaseAmount: 3, orderId: '9223372036854775807' }], filledBase: 0.5, avgFillPrice: 100 },
      }),
    };
    expect(readStoredRecords(writeStoredRecords(map))).toEqual(map);
  });
});

describe('fills and order ids', () => {
  const subs = (...ids: string[]) => ids.map((orderId) => ({ requestedBaseAmount: 100, orderId }));
  const withSubs = (submissions: StrategySubmission[], filledBase = 0, avgFillPrice: number | null = null) =>
    record('a', 1, 'running', { fills: { submissions, filledBase, avgFillPrice } });
  const order = (order_id: string, base: number, quote: number) => ({ order_id, filled_base_amount: base, filled_quote_amount: quote });

  it('sums what each slice filled and averages by base', () => {
    const fills = nextFills(withSubs(subs('1', '2')), [order('1', 0.03, 3), order('2', 0.03, 3.3), order('3', 5, 500)]);
    expect(fills).toMatchObject({ filledBase: 0.06, avgFillPrice: 6.3 / 0.06 });
    expect(fills!.submissions.map((x) => [x.filledBase, x.filledQuote])).toEqual([
      [0.03, 3],
      [0.03, 3.3],
    ]);
  });

  it('counts every slice of a long strategy although the store keeps only the newest 50 finished orders', () => {
    // 1 h at 30 s: 121 slices of 0.01; the first 71 fill at 150, the rest at 200.
    let r = withSubs([]);
    const created: ReturnType<typeof order>[] = [];
    for (let k = 0; k < 121; k++) {
      created.unshift(order(String(k), 0.01, 0.01 * (k < 71 ? 150 : 200)));
      r = { ...r, fills: { ...r.fills!, submissions: [...r.fills!.submissions, { requestedBaseAmount: 100, orderId: String(k) }] } };
      r = { ...r, fills: nextFills(r, created.slice(0, 50)) ?? r.fills };
    }
    expect(r.fills!.filledBase).toBe(1.21);
    expect(r.fills!.avgFillPrice).toBeCloseTo((0.71 * 150 + 0.5 * 200) / 1.21, 9);
  });

  it.each([
    ['leaves the lists', [] as ReturnType<typeof order>[]],
    ['reads lower for a moment', [order('1', 0.01, 0.9)]],
  ])("never lowers a slice's fill when its order %s", (_, orders) => {
    const seen = nextFills(withSubs(subs('1')), [order('1', 0.03, 3)])!;
    expect(nextFills({ ...withSubs([]), fills: seen }, orders)).toBeNull();
  });

  it('keeps the totals of a record stored before fills were held per slice', () => {
    expect(nextFills(withSubs(subs('1', '2'), 0.05, 100), [order('1', 0.03, 3)])).toMatchObject({ filledBase: 0.05, avgFillPrice: 100 });
  });

  it('finds a slice without an order id by its client order index', () => {
    const fills = nextFills(withSubs([{ requestedBaseAmount: 3, clientOrderIndex: '77' }]), [
      { ...order('9', 0.02, 2), client_order_id: '77' },
    ]);
    expect(fills).toMatchObject({ filledBase: 0.02, avgFillPrice: 100 });
  });

  it.each([
    ['{"to":{"i":9223372036854775807}}', '9223372036854775807'],
    ['{"i":42}', '42'],
    ['{"code":1}', null],
    ['not json', null],
    [null, null],
  ])('event info %s gives order id %s', (info, id) => {
    expect(orderIdOf(info)).toBe(id);
  });

  it('runs requests strictly one after the other and goes on after a failure', async () => {
    const chain = createSerialChain();
    const log: string[] = [];
    let release!: () => void;
    const first = chain(() =>
      new Promise<void>((r) => (release = r)).then(() => {
        log.push('first');
        throw new Error('refused');
      }),
    );
    const second = chain(async () => log.push('second'));
    await flush();
    expect(log).toEqual([]);
    release();
    await expect(first).rejects.toThrow('refused');
    await second;
    expect(log).toEqual(['first', 'second']);
  });
});
