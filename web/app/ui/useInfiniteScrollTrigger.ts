import { useCallback, useRef } from 'react';

interface InfiniteQueryLike {
  hasNextPage?: boolean;
  isFetchingNextPage?: boolean;
  isFetching?: boolean;
  fetchNextPage: () => unknown;
}

/** A ref callback for the last row: fetches the next page when that row comes into view (never without a paged query). */
export function useInfiniteScrollTrigger(query: InfiniteQueryLike | undefined): (element: Element | null) => void {
  const observer = useRef<IntersectionObserver | null>(null);
  const { hasNextPage, isFetching, isFetchingNextPage, fetchNextPage } = query ?? {};
  const busy = !!(isFetching || isFetchingNextPage);

  return useCallback(
    (element: Element | null) => {
      if (busy) return;
      observer.current?.disconnect();
      observer.current = null;
      if (!element || !hasNextPage || !fetchNextPage || typeof IntersectionObserver === 'undefined') return;
      observer.current = new IntersectionObserver((entries) => {
        if (entries.some((e) => e.isIntersecting)) fetchNextPage();
      });
      observer.current.observe(element);
    },
    [busy, hasNextPage, fetchNextPage],
  );
}
