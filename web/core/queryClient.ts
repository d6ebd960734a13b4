import { QueryClient } from '@tanstack/react-query';

/** One cache for every query and mutation; each screen sets its own intervals and retries. */
export const queryClient = new QueryClient({
  defaultOptions: {
    queries: {
      refetchOnWindowFocus: false,
      refetchOnMount: false,
      retryOnMount: false,
      retry: false,
    },
  },
});
