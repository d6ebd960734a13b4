import { useQuery } from '@tanstack/react-query';
import { announcementApi } from './clients';

const ANNOUNCEMENT_REFRESH_MS = 120_000;

export function useAnnouncementHistory() {
  return useQuery({
    queryKey: ['announcement/history'],
    queryFn: () => announcementApi.announcement(),
    refetchInterval: ANNOUNCEMENT_REFRESH_MS,
    staleTime: ANNOUNCEMENT_REFRESH_MS,
  });
}
