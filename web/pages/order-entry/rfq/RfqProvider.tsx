// The quote request state around the order panel: the active intent, the one being closed,
// the create request in flight, and the response counts polled while the intent is open.
import { useQuery } from '@tanstack/react-query';
import { createContext, useCallback, useContext, useEffect, useEffectEvent, useMemo, useRef, useState, type ReactNode } from 'react';
import { apiRegistry } from '../../../core/init/apiRegistry';
import { queryClient } from '../../../core/queryClient';
import { useAppStore } from '../../../core/store/appStore';
import { setOrderDirection, setPinnedInput } from '../../../core/store/orderFormActions';
import { OrderDirection } from '../../../trading/orderModel/accountEnums';
import { selectCurrentMarket } from '../../../core/selectors/marketSelectors';
import { useLayoutPreference } from '../../../core/preferences/layout/layoutStore';
import { responseCounts, serverIntent, type RfqIntent, type RfqRecord, type RfqResponseCounts } from './rfqLogic';

const RESPONSE_POLL_MS = 1_000;
export const openIntentsKey = (accountIndex: number) => ['open-rfq-intents', accountIndex] as const;
const responseCountsKey = (accountIndex: number, rfqId: string) => ['rfq-response-counts', accountIndex, rfqId] as const;

export interface RfqContextValue {
  activeIntent: RfqIntent | null;
  setActiveIntent: (intent: RfqIntent | null) => void;
  closingRfqId: string | null;
  setClosingRfqId: (id: string | null) => void;
  /** Aborts the create request in flight, if any. */
  abortCreate: () => void;
  setAbortCreate: (abort: (() => void) | null) => void;
  rfqResponseData: RfqResponseCounts | null;
  isRFQTabSelected: boolean;
  setIsRFQTabSelected: (selected: boolean) => void;
  openIds: string[];
}

const RfqContext = createContext<RfqContextValue | null>(null);

export function useRfqContext(): RfqContextValue {
  const value = useContext(RfqContext);
  if (!value) throw new Error('useRfqContext must be used within RfqProvider');
  return value;
}

export function RfqProvider({ children }: { children: ReactNode }) {
  const accountIndex = useAppStore((s) => s.accountIndex);
  const exists = useAppStore((s) => s.accountExistence === 'Exists');
  const marketId = useAppStore((s) => s.currentMarketId);
  const market = useAppStore((s) => selectCurrentMarket(s));
  const [isRFQTabSelected, setIsRFQTabSelected] = useLayoutPreference('isRFQTabSelected');
  const [localIntent, setActiveIntent] = useState<RfqIntent | null>(null);
  const [closingRfqId, setClosingRfqId] = useState<string | null>(null);
  const abortRef = useRef<(() => void) | null>(null);

  const open = useQuery(
    {
      queryKey: openIntentsKey(accountIndex),
      enabled: exists,
      staleTime: Infinity,
      queryFn: () => apiRegistry.accountApi.rfqList({ account_index: accountIndex, status: 'opened' }),
    },
    queryClient,
  );
  const records = useMemo(() => open.data?.rfqs ?? [], [open.data]);
  const openIds = useMemo(() => records.map((r) => String(r.id)), [records]);
  const fromServer = useMemo(() => serverIntent(records, marketId, closingRfqId, market), [records, marketId, closingRfqId, market]);
  const activeIntent = localIntent && localIntent.marketId === marketId ? localIntent : fromServer;

  const rfqId = activeIntent?.rfqId;
  const counts = useQuery(
    {
      queryKey: responseCountsKey(accountIndex, rfqId ?? ''),
      enabled: !!rfqId,
      queryFn: async () => responseCounts(await apiRegistry.accountApi.rfqGet({ rfq_id: rfqId ?? '' })),
      refetchInterval: (q) => ((q.state.data?.status ?? activeIntent?.status ?? 'opened') === 'closed' ? false : RESPONSE_POLL_MS),
    },
    queryClient,
  );

  // A new account (or none) starts without an intent.
  useEffect(() => {
    setActiveIntent(null);
    setClosingRfqId(null);
  }, [accountIndex, exists]);
  useEffect(() => {
    if (closingRfqId && open.data && !openIds.includes(closingRfqId)) setClosingRfqId(null);
  }, [closingRfqId, openIds, open.data]);
  // The form follows the intent while the tab shows it.
  const intentKey = activeIntent
    ? `${activeIntent.rfqId}:${activeIntent.baseAmount}:${activeIntent.quoteAmount}:${activeIntent.isShort}`
    : '';
  const followIntent = useEffectEvent(() => {
    if (!isRFQTabSelected || !activeIntent || activeIntent.marketId !== marketId) return;
    const s = useAppStore.getState();
    const inBase = !!activeIntent.baseAmount;
    if (s.preferences.isAmountInBase !== inBase) s.setPreference('isAmountInBase', inBase);
    const direction = activeIntent.isShort ? OrderDirection.Short : OrderDirection.Long;
    if (s.preferences.orderDirection !== direction) setOrderDirection(direction);
    setPinnedInput(inBase ? 'base' : 'quote', (inBase ? activeIntent.baseAmount : activeIntent.quoteAmount) ?? '');
  });
  useEffect(() => followIntent(), [intentKey, isRFQTabSelected, marketId]);

  const abortCreate = useCallback(() => {
    abortRef.current?.();
    abortRef.current = null;
  }, []);
  const setAbortCreate = useCallback((abort: (() => void) | null) => {
    abortRef.current = abort;
  }, []);

  const value: RfqContextValue = {
    activeIntent,
    setActiveIntent,
    closingRfqId,
    setClosingRfqId,
    abortCreate,
    setAbortCreate,
    rfqResponseData: rfqId ? (counts.data ?? null) : null,
    isRFQTabSelected,
    setIsRFQTabSelected,
    openIds,
  };
  return <RfqContext.Provider value={value}>{children}</RfqContext.Provider>;
}
