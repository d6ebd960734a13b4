import { sumPendingRebate, type FundingPage } from './pendingFundingRebate';

const now = Date.UTC(2026, 4, 10, 15, 0);
const today = (h: number) => Math.floor(Date.UTC(2026, 4, 10, h) / 1000);
const yesterday = Math.floor(Date.UTC(2026, 4, 9, 23) / 1000);

test('sums the discounts of today, skips unlisted markets and stops at the first page reaching yesterday', async () => {
  const pages: Record<string, FundingPage> = {
    start: { position_fundings: [{ timestamp: today(14), market_id: 0, discount: '-0.5' }, { timestamp: today(13), market_id: 99, discount: 7 }], next_cursor: 'b' },
    b: { position_fundings: [{ timestamp: today(2), market_id: 1, discount: 0.25 }, { timestamp: today(1), market_id: 1, discount: 'x' }, { timestamp: yesterday, market_id: 1, discount: 9 }], next_cursor: 'c' },
    c: { position_fundings: [{ timestamp: today(1), market_id: 1, discount: 100 }] },
  };
  const asked: unknown[] = [];
  const total = await sumPendingRebate(
    async (cursor) => {
      asked.push(cursor);
      return pages[(cursor as string) ?? 'start'];
    },
    new Set([0, 1]),
    now,
  );
  expect(total).toBe(0.75);
  expect(asked).toEqual([undefined, 'b']);
});

test('stops when there is no next page', async () => {
  expect(await sumPendingRebate(async () => ({ position_fundings: [{ timestamp: today(3), market_id: 0, discount: 2 }] }), new Set([0]), now)).toBe(2);
});
