// The wallet's referrals with trade statistics since a start: paged for the table, whole for the header.
import { useInfiniteQuery, useQuery } from '@tanstack/react-query';
import { referralApi } from '../../../api';
import { useAccountExists } from '../../../app/ui';
import { useAppStore } from '../../../core/store';
import { nextReferralCursor, type UserReferral } from './referralFigures';

interface ReferralsPage {
  cursor?: string;
  used_code?: string;
  referrals?: UserReferral[];
}

const HEADER_PAGE = 300;

function useListParams(startTime: number) {
  const l1Address = useAppStore((s) => s.l1Address);
  const exists = useAccountExists();
  return { l1Address, enabled: exists && Boolean(l1Address), stats_start_timestamp: startTime * 1000 };
}

const fetchPage = (l1_address: string, stats_start_timestamp: number, cursor?: string, limit?: number) =>
  referralApi.referralUserReferrals({
    l1_address,
    stats_start_timestamp,
    ...(cursor ? { cursor } : {}),
    ...(limit ? { limit } : {}),
  }) as Promise<ReferralsPage>;

export function useUserReferrals(startTime: number) {
  const { l1Address, enabled, stats_start_timestamp } = useListParams(startTime);
  return useInfiniteQuery({
    queryKey: ['userReferrals', l1Address, stats_start_timestamp],
    queryFn: ({ pageParam }) => fetchPage(l1Address, stats_start_timestamp, pageParam),
    initialPageParam: undefined as string | undefined,
    getNextPageParam: (last) => nextReferralCursor(last.cursor),
    enabled,
    // Every visit lists the referrals afresh.
    refetchOnMount: 'always',
  });
}

export function useAllUserReferrals(startTime: number) {
  const { l1Address, enabled, stats_start_timestamp } = useListParams(startTime);
  return useQuery({
    queryKey: ['userReferralsAll', l1Address, stats_start_timestamp],
    queryFn: async () => {
      const all: UserReferral[] = [];
      let cursor: string | undefined;
      do {
        const page = await fetchPage(l1Address, stats_start_timestamp, cursor, HEADER_PAGE);
        all.push(...(page.referrals ?? []));
        cursor = nextReferralCursor(page.cursor);
      } while (cursor);
      return all;
    },
    enabled,
    refetchOnMount: 'always',
  });
}
