// The connected address's referrals, paged with a base64 JSON cursor.
import { useInfiniteQuery, useQuery } from '@tanstack/react-query';
import { memberOf } from '../../core/memberOf';
import { apiRegistry } from '../../core/init/apiRegistry';
import { useAppStore } from '../../core/store';
import type { ExchangeRecord } from '../../core/store/types';
import { decodeBase64Json } from '../../core/format/base64Json';
import { useAccountExists, useL1Address } from './accountQueries';

/** The cursor of the next page, or nothing when the list ended (an end marker or an unreadable cursor). */
export function nextReferralCursor(cursor: unknown): string | undefined {
  if (typeof cursor !== 'string' || cursor === '') return undefined;
  try {
    const decoded = decodeBase64Json(cursor);
    if (decoded === null || typeof decoded !== 'object') return undefined;
    if (memberOf(decoded, 'index') === -1 && memberOf(decoded, 'index2') === -1) return undefined;
    return cursor;
  } catch {
    return undefined;
  }
}

interface ReferralPage {
  referrals?: ExchangeRecord[];
  cursor?: string;
  [field: string]: unknown;
}

const referralPage = (address: string, start: number | undefined, cursor?: string, limit?: number): Promise<ReferralPage> =>
  apiRegistry.referralApi.referralUserReferrals({
    l1_address: address,
    ...(start !== undefined ? { stats_start_timestamp: start * 1000 } : {}),
    ...(cursor ? { cursor } : {}),
    ...(limit ? { limit } : {}),
  });

/** @public */
export function useUserReferrals(startTimestamp?: number) {
  const address = useL1Address();
  const exists = useAccountExists();
  return useInfiniteQuery({
    queryKey: ['userReferrals', address, startTimestamp],
    queryFn: ({ pageParam }) => referralPage(address, startTimestamp, pageParam),
    initialPageParam: undefined as string | undefined,
    getNextPageParam: (page) => nextReferralCursor(page.cursor),
    enabled: exists && Boolean(address),
  });
}

async function fetchAllReferrals(address: string, start?: number): Promise<ExchangeRecord[]> {
  const all: ExchangeRecord[] = [];
  let cursor: string | undefined;
  do {
    const page = await referralPage(address, start, cursor, 300);
    all.push(...(page.referrals ?? []));
    cursor = nextReferralCursor(page.cursor);
  } while (cursor);
  return all;
}

export function useAllUserReferrals(startTimestamp?: number) {
  const address = useL1Address();
  const exists = useAccountExists();
  return useQuery({
    queryKey: ['userReferralsAll', address, startTimestamp],
    queryFn: () => fetchAllReferrals(address, startTimestamp),
    enabled: exists && Boolean(address),
  });
}

export function useReferralPoints() {
  const accountIndex = useAppStore((s) => s.accountIndex);
  const enabled = useAppStore((s) => s.accountExistence === 'Exists' && s.accountIndex > 0);
  return useQuery({
    queryKey: ['referralPoints', accountIndex],
    queryFn: () => apiRegistry.referralApi.referralPoints({ account_index: accountIndex }),
    enabled,
  });
}
