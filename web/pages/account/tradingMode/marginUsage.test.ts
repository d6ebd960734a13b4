import { describe, expect, it } from 'vitest';
import { usageSegments } from './marginUsage';

describe('margin usage bar', () => {
  const eth = { asset_id: 1, symbol: 'ETH', user_supply_cap: '50' };
  it('splits the margined amount by what may leave and caps what may still be added', () => {
    expect(usageSegments(eth, { balance: 40, margin_balance: 20 }, 5)).toEqual([
      { kind: 'inUse', value: 15, percent: 30 },
      { kind: 'margined', value: 5, percent: 10 },
      { kind: 'available', value: 30, percent: 60 },
    ]);
  });
  it('draws only positive segments and nothing without a cap', () => {
    expect(usageSegments(eth, { balance: 0, margin_balance: 10 }, 10).map((s) => s.kind)).toEqual(['margined']);
    expect(usageSegments({ ...eth, user_supply_cap: '0' }, { balance: 1 }, 0)).toEqual([]);
  });
});
