import type { PositionFunding } from '../../../api/models';
import { sumPendingRebate, type FundingPage } from './pendingFundingRebate';

const entry = (timestamp: number, market_id: number, discount: number) => ({ timestamp, market_id, discount }) as PositionFunding;

const now = Date.UTC(2026, 4, 10, 15, 0);
const today = (h: number) => Math.floor(Date.UTC(2026, 4, 10, h) / 1000);
const yesterday = Math.floor(Date.UTC(2026, 4, 9, 23) / 1000);

test('sums the discounts of today, skips unlisted markets and stops at the first page reaching yesterday', async () => {
  const pages: Record<string, FundingPage> = {
    start: { position_fundings: [entry(today(14), 0, -0.5), entry(today(13), 99, 7)], next_cursor: 'b' },
    b: { position_fundings: [entry(today(2), 1, 0.25), entry(today(1), 1, NaN), entry(yesterday, 1, 9)], next_cursor: 'c' },
    c: { position_fundings: [entry(today(1), 1, 100)], next_cursor: '' },
  };
  const asked: unknown[] = [];
  const total = await sumPendingRebate(
    async (cursor) => {
      asked.push(cursor);
      return pages[cursor ?? 'start'];
    },
    new Set([0, 1]),
    now,
  );
  expect(total).toBe(0.75);
  expect(asked).toEqual([undefined, 'b']);
});

test('stops when there is no next page', async () => {
  expect(await sumPendingRebate(async () => ({ position_fundings: [entry(today(3), 0, 2)], next_cursor: '' }), new Set([0]), now)).toBe(2);
});
