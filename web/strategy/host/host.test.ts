import { flush } from '../worker/testClock';
import { createLeadership } from './leadership';
import { fakeLockManager } from './testLocks';
import { fillSummary, pruneRecords, readStoredRecords, writeStoredRecords, type StrategyRecord } from './records';
import { createSerialChain, orderIdOf } from './orderRpc';

const record = (id: string, createdAt: number, status: 'running' | 'completed' | 'aborted' = 'completed', over: Partial<StrategyRecord> = {}): StrategyRecord => ({
  id, kind: 'randomized-twap', createdAt,
  config: { accountIndex: 1, marketId: 0, isAsk: 0, totalSize: 1, sliceCount: 3, baseIntervalMs: 30_000, intervalJitter: 0.4, sizeJitter: 0.3, reduceOnly: false, maxSlippagePct: 3 },
  progress: { status, totalBaseAmount: 0, submittedBaseAmount: 0, filledBaseAmount: 0, slicesPlanned: 3, slicesSubmitted: 0, nextSliceAt: null },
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
    ['one damaged record among good ones', JSON.stringify({ state: { strategies: { a: record('a', 1), b: { id: 'b', progress: { status: 'lost' } } } }, version: 1 }), ['a']],
  ])('%s', (_, text, ids) => {
    expect(Object.keys(readStoredRecords(text))).toEqual(ids);
  });

  it('reads back what it writes', () => {
    const map = { a: record('a', 1, 'running', { fills: { submissions: [{ requestedBaseAmount: 3, orderId: '9223372036854775807' }], filledBase: 0.5, avgFillPrice: 100 } }) };
    expect(readStoredRecords(writeStoredRecords(map))).toEqual(map);
  });
});

describe('fills and order ids', () => {
  const withSubs = record('a', 1, 'running', { fills: { submissions: [{ requestedBaseAmount: 3, orderId: '1' }, { requestedBaseAmount: 3, orderId: '2' }], filledBase: 0.05, avgFillPrice: 100 } });

  it('sums the found orders and averages by base', () => {
    const orders = [
      { order_id: '1', filled_base_amount: 0.03, filled_quote_amount: 3 },
      { order_id: '2', filled_base_amount: 0.03, filled_quote_amount: 3.3 },
      { order_id: '3', filled_base_amount: 5, filled_quote_amount: 500 },
    ];
    expect(fillSummary(withSubs, orders)).toEqual({ filledBase: 0.06, avgFillPrice: 6.3 / 0.06 });
  });

  it('never lowers a fill when orders leave the capped lists', () => {
    expect(fillSummary(withSubs, [{ order_id: '1', filled_base_amount: 0.03, filled_quote_amount: 3 }])).toBeNull();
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
    const first = chain(() => new Promise<void>((r) => (release = r)).then(() => { log.push('first'); throw new Error('refused'); }));
    const second = chain(async () => log.push('second'));
    await flush();
    expect(log).toEqual([]);
    release();
    await expect(first).rejects.toThrow('refused');
    await second;
    expect(log).toEqual(['first', 'second']);
  });
});
