import { describe, expect, it } from 'vitest';
import { cancelOperations, cancelOutcome, cappedCandidates, filterPhrase } from './filteredCancelAll';
import { sendInBatches } from '../closeAll/closeAllPlan';

const sides = { asks: 'Sell / Short', bids: 'Buy / Long' };

describe('filter phrase', () => {
  it.each([
    [{ side: 'all' as const, orderType: 'TWAP' }, 'twap'],
    [{ side: 'asks' as const, orderType: 'Limit', marketSymbol: 'ETH', marketType: 'Perp' }, 'limit sell / short ETH perp'],
    [{ side: 'bids' as const }, 'buy / long'],
    [{ side: 'all' as const, marketSymbol: 'ETH/USDC' }, 'ETH/USDC'],
  ])('%j reads %j', (parts, expected) => {
    expect(filterPhrase(parts, sides)).toBe(expected);
  });
});

describe('candidate cap', () => {
  const many = Array.from({ length: 45 }, (_, i) => i);
  it.each([
    [null, 40],
    ['standard', 40],
    ['premium', 45],
  ])('tier %s cancels %i of 45', (tier, count) => {
    const kept = cappedCandidates(many, tier);
    expect(kept).toHaveLength(count);
    expect(kept[0]).toBe(0);
  });
});

describe('outcome', () => {
  const ok = { tx_hash: 'x' } as never;
  const bad = new Error('refused');
  it.each([
    [[ok, ok], { kind: 'all' }],
    [[bad, bad], { kind: 'none' }],
    [[ok, bad, ok], { kind: 'partial', cancelled: 2, failed: 1, outOf: 3 }],
  ])('%#', (results, expected) => {
    expect(cancelOutcome(results)).toEqual(expected);
  });

  it('120 cancels go as 50, 50 and 20; a refused batch counts each of its operations as failed', async () => {
    const ops = cancelOperations(Array.from({ length: 120 }, (_, i) => ({ marketId: i % 3, orderId: String(1000 + i) })));
    const sizes: number[] = [];
    const outcome = await sendInBatches(ops, async (batch) => {
      sizes.push(batch.length);
      if (sizes.length === 2) throw new Error('refused');
      return batch.map(() => ({ tx_hash: 'x' }) as never);
    });
    expect(sizes).toEqual([50, 50, 20]);
    expect(ops[7]).toEqual({ type: 'cancel', params: { marketId: 1, orderId: '1007' } });
    expect(cancelOutcome(outcome.results)).toEqual({ kind: 'partial', cancelled: 70, failed: 50, outOf: 120 });
  });
});
