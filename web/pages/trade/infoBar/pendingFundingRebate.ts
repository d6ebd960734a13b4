// Today's pending funding-rate rebate: the discounts of today's funding payments (UTC day).
import { useQuery } from '@tanstack/react-query';
import type { PositionFundingResponse } from '../../../api/models';
import { apiRegistry } from '../../../core/init/apiRegistry';
import { useAppStore } from '../../../core/store';
import { selectAllowedMarketIds } from '../../../core/selectors/marketSelectors';

export type FundingPage = Pick<PositionFundingResponse, 'position_fundings' | 'next_cursor'>;

const startOfUtcDay = (nowMs: number) => {
  const d = new Date(nowMs);
  return Date.UTC(d.getUTCFullYear(), d.getUTCMonth(), d.getUTCDate());
};
const toMs = (t: unknown) => {
  const n = Number(t);
  return n < 1e12 ? n * 1000 : n;
};

/** Pages until one holds an entry from before today, or there is no next page. */
export async function sumPendingRebate(
  fetchPage: (cursor: string | undefined) => Promise<FundingPage>,
  listed: ReadonlySet<number>,
  nowMs: number,
): Promise<number> {
  const midnight = startOfUtcDay(nowMs);
  let total = 0;
  let cursor: string | undefined = undefined;
  for (;;) {
    const page = await fetchPage(cursor);
    let older = false;
    for (const e of page.position_fundings) {
      if (!listed.has(e.market_id)) continue;
      if (toMs(e.timestamp) <= midnight) {
        older = true;
        continue;
      }
      total += Number.isFinite(e.discount) ? Math.abs(e.discount) : 0;
    }
    if (older || !page.next_cursor) return total;
    cursor = page.next_cursor;
  }
}

export function usePendingFundingRebate() {
  const accountIndex = useAppStore((s) => s.accountIndex);
  const exists = useAppStore((s) => s.accountExistence === 'Exists');
  const listed = useAppStore(selectAllowedMarketIds);
  const q = useQuery({
    queryKey: ['pendingFundingPayment', accountIndex],
    queryFn: () =>
      sumPendingRebate(
        (cursor) =>
          apiRegistry.accountApi.positionFunding({
            account_index: accountIndex,
            limit: 100,
            side: 'all',
            ...(cursor === undefined ? {} : { cursor }),
          }),
        listed,
        Date.now(),
      ),
    enabled: exists && accountIndex > 0,
  });
  return { pendingPayment: q.data ?? 0, isLoading: q.isLoading, isError: q.isError };
}
