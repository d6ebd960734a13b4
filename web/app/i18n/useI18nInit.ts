import { queryOptions, useQuery, type QueryClient } from '@tanstack/react-query';
import { initTexts } from './i18n';

const textsQuery = queryOptions({ queryKey: ['i18n'], queryFn: () => initTexts(), staleTime: Infinity, gcTime: Infinity, retry: false });

/**
 * Start-up begins initialising the texts before the root renders; the gate, which waits for them,
 * then finds them ready or in progress instead of starting only once it has mounted.
 */
export function startTexts(client: QueryClient): void {
  void client.prefetchQuery(textsQuery);
}

/** Initialises the texts once; the maintenance gate waits for it. */
export function useI18nInit() {
  return useQuery(textsQuery);
}
