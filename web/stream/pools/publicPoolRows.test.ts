import { describe, expect, it } from 'vitest';
import { sortPublicPoolRows, type PublicPoolRow } from './publicPoolRows';

describe('public pool rows', () => {
  const row = (publicPoolIndex: number, priority: number, tvl: number | undefined, name = 'p') =>
    ({ publicPoolIndex, priority, tvl, name, userStats: {} }) as unknown as PublicPoolRow;

  it('sorts by priority, then the column, with missing values last either way', () => {
    const rows = [row(1, 2, 5), row(2, 2, undefined), row(3, 0, 1), row(4, 2, 9)];
    expect(sortPublicPoolRows(rows, { id: 'tvl', desc: true }).map((r) => r.publicPoolIndex)).toEqual([3, 4, 1, 2]);
    expect(sortPublicPoolRows(rows, { id: 'tvl', desc: false }).map((r) => r.publicPoolIndex)).toEqual([3, 1, 4, 2]);
  });
});
