import { describe, expect, test } from 'vitest';
import { closeOperations, inBatches, sendInBatches } from './closeAllPlan';

const position = (market_id: number, sign: number) => ({ market_id, sign, position: '1', avg_entry_price: '100' }) as never;
const prices = (mid?: number, mark?: number) => () => ({ mid, mark, priceDecimals: 2, sizeDecimals: 4 });

describe('close orders', () => {
  test.each([
    ['long sells below the mid', 1, prices(100, 90), { isAsk: 1, price: 9900 }],
    ['short buys above the mid', -1, prices(100, 90), { isAsk: 0, price: 10100 }],
    ['mark when no mid', 1, prices(0, 50), { price: 4950 }],
    ['one unit when no price at all', 1, prices(), { price: 1 }],
  ])('%s', (_, sign, p, expected) => {
    const [op] = closeOperations([position(0, sign)], p, 1, false);
    expect(op.params).toMatchObject({ baseAmount: 10_000, reduceOnly: 1, orderType: 1, timeInForce: 0, orderExpiry: 0, triggerPrice: 0, ...expected });
  });

  test('lowest market first; the standard tier stops at 40', () => {
    const many = Array.from({ length: 41 }, (_, i) => position(41 - i, 1));
    const ids = (ops: ReturnType<typeof closeOperations>) => ops.map((o) => (o.params as { orderBookIndex: number }).orderBookIndex);
    expect(ids(closeOperations(many, prices(1), 1, true))).toEqual(Array.from({ length: 40 }, (_, i) => i + 1));
    expect(closeOperations(many, prices(1), 1, false)).toHaveLength(41);
  });
});

describe('batches', () => {
  test('120 operations go as 50, 50 and 20, one after the other', async () => {
    expect(inBatches(Array.from({ length: 120 }, (_, i) => i)).map((b) => b.length)).toEqual([50, 50, 20]);
    let running = 0;
    const sizes: number[] = [];
    const ops = Array.from({ length: 120 }, () => ({ type: 'create' }) as never);
    const { results, failedBatches } = await sendInBatches(ops, async (batch) => {
      expect(running++).toBe(0);
      await new Promise((r) => setTimeout(r, 1));
      running--;
      sizes.push(batch.length);
      return batch.map(() => ({}) as never);
    });
    expect(sizes).toEqual([50, 50, 20]);
    expect(results).toHaveLength(120);
    expect(failedBatches).toEqual([]);
  });

  test('a refused batch fails each of its orders and the next batch still goes', async () => {
    const ops = Array.from({ length: 5 }, () => ({ type: 'create' }) as never);
    let call = 0;
    const { results, failedBatches } = await sendInBatches(ops, async (batch) => {
      if (++call === 1) throw new Error('nonce too low');
      return batch.map(() => ({ ok: true }) as never);
    }, 2);
    expect(failedBatches).toEqual([1]);
    expect(results.map((r) => (r instanceof Error ? r.message : 'ok'))).toEqual(['nonce too low', 'nonce too low', 'ok', 'ok', 'ok']);
  });
});
