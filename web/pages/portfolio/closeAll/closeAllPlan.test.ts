import { describe, expect, test } from 'vitest';
import { closePlan, inBatches, NOT_CLOSED_NO_MARKET, NOT_CLOSED_NO_PRICE, sendInBatches } from './closeAllPlan';

const position = (market_id: number, sign: number, size = '1') => ({ market_id, sign, position: size, avg_entry_price: '100' }) as never;
const prices = (mid?: number, mark?: number) => () => ({ mid, mark, priceDecimals: 2, sizeDecimals: 4 });

describe('close orders', () => {
  test.each([
    ['long sells below the mid', 1, prices(100, 90), { isAsk: 1, price: 9900 }],
    ['short buys above the mid', -1, prices(100, 90), { isAsk: 0, price: 10100 }],
    ['mark when no mid', 1, prices(0, 50), { price: 4950 }],
    ['mark when the mid is not a number', -1, prices(Number.NaN, 50), { price: 5050 }],
  ])('%s', (_, sign, p, expected) => {
    const {
      operations: [op],
      notClosed,
    } = closePlan([position(0, sign)], p, 1, false);
    expect(op.params).toMatchObject({
      baseAmount: 10_000,
      reduceOnly: 1,
      orderType: 1,
      timeInForce: 0,
      orderExpiry: 0,
      triggerPrice: 0,
      ...expected,
    });
    expect(notClosed).toEqual([]);
  });

  test.each([
    ['no mid or mark yet', prices(), NOT_CLOSED_NO_PRICE],
    ['a mid and mark of 0', prices(0, 0), NOT_CLOSED_NO_PRICE],
    ['no market record', () => null, NOT_CLOSED_NO_MARKET],
  ])('%s: no order, listed as not closed with its reason', (_, market, reason) => {
    const plan = closePlan([position(3, 1, '0.37'), position(0, -1)], (id) => (id === 3 ? market() : prices(100)()), 1, false);
    expect(plan.operations.map((o) => (o.params as { orderBookIndex: number }).orderBookIndex)).toEqual([0]);
    expect(plan.notClosed).toEqual([{ marketId: 3, reason }]);
  });

  test('lowest market first; the standard tier stops at 40, those left open included', () => {
    const many = Array.from({ length: 41 }, (_, i) => position(41 - i, 1));
    const ids = (ops: ReturnType<typeof closePlan>['operations']) =>
      ops.map((o) => (o.params as { orderBookIndex: number }).orderBookIndex);
    expect(ids(closePlan(many, prices(1), 1, true).operations)).toEqual(Array.from({ length: 40 }, (_, i) => i + 1));
    expect(closePlan(many, prices(1), 1, false).operations).toHaveLength(41);
    const unpricedFirst = closePlan(many, (id) => (id === 1 ? prices()() : prices(1)()), 1, true);
    expect([unpricedFirst.operations.length, unpricedFirst.notClosed.map((n) => n.marketId)]).toEqual([39, [1]]);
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
    const { results, failedBatches } = await sendInBatches(
      ops,
      async (batch) => {
        if (++call === 1) throw new Error('nonce too low');
        return batch.map(() => ({ ok: true }) as never);
      },
      2,
    );
    expect(failedBatches).toEqual([1]);
    expect(results.map((r) => (r instanceof Error ? r.message : 'ok'))).toEqual(['nonce too low', 'nonce too low', 'ok', 'ok', 'ok']);
  });
});
