import { useMemo } from 'react';
import { useAppStore } from '../../../core/store/appStore';
import { selectRfqOrderPreview, type QuoteRequestAmounts } from './rfqOrderPreview';

/** The preview re-reads the store on every change; its figures come out as one text to compare. */
export function useRfqOrderPreview(request?: QuoteRequestAmounts | null) {
  const text = useAppStore((s) => JSON.stringify(selectRfqOrderPreview(s, request) ?? null));
  return useMemo(() => JSON.parse(text) as ReturnType<typeof selectRfqOrderPreview>, [text]);
}
