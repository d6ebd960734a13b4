import { useQuery } from '@tanstack/react-query';
import { initTexts } from './i18n';

/** Initialises the texts once; the maintenance gate waits for it. */
export function useI18nInit() {
  return useQuery({ queryKey: ['i18n'], queryFn: () => initTexts(), staleTime: Infinity, gcTime: Infinity, retry: false });
}
