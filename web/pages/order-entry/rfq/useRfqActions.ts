// Request, execute and cancel of a quote request.
import { useMutation } from '@tanstack/react-query';
import { memberOf } from '../../../core/memberOf';
import { selectMarkPrice } from '../../../core/selectors/statsSelectors';
import { analytics, ANALYTICS_EVENTS } from '../../../app/analytics';
import { toastApiError } from '../../../app/ui/toastApiError';
import { useSingleFlight } from '../../../app/ui/useSingleFlight';
import { apiRegistry } from '../../../core/init/apiRegistry';
import { queryClient } from '../../../core/queryClient';
import { useAppStore } from '../../../core/store/appStore';
import { OrderDirection } from '../../../trading/orderModel/accountEnums';
import { floorToFixed } from '../../../trading/orderModel/scaledInteger';
import { selectMarketOrderPrice } from '../../../core/selectors/bookSelectors';
import { readMarket } from '../placement/readForm';
import { placeOrderRequest } from '../placement/types';
import { usePlaceOrder } from '../placement/usePlacement';
import { useRfqContext, openIntentsKey } from './RfqProvider';
import { createRequest, withCreated, type QuoteStatus, type RfqIntent, type RfqMarket, type RfqRecord } from './rfqLogic';

export interface RfqPreviewFigures {
  baseAmount: string;
  quoteAmount: string;
  estPrice: number;
  marketOrderPrice: number;
  slippage: number;
}

const isAbort = (e: unknown) => (e instanceof DOMException ? e.name : memberOf(e, 'name')) === 'AbortError';

export function useRfqActions(market: (RfqMarket & { price_decimals: number }) | undefined, preview: RfqPreviewFigures | null) {
  const ctx = useRfqContext();
  const place = usePlaceOrder();
  // One request and one order per click burst: the button is only disabled once the pending state has rendered.
  const requestOnce = useSingleFlight();
  const executeOnce = useSingleFlight();
  const accountIndex = useAppStore((s) => s.accountIndex);

  const create = useMutation(
    {
      mutationFn: async (intent: RfqIntent) => {
        const controller = new AbortController();
        ctx.setAbortCreate(() => controller.abort());
        return await apiRegistry.accountApi.rfqCreate(createRequest(intent, market!), { signal: controller.signal });
      },
    },
    queryClient,
  );
  // The open list is refreshed by the mutation itself, even with no panel left to watch it:
  // callbacks given to `mutate` are dropped when the panel unmounts first (the phone layout
  // replacing the desktop one, a page change), and the list, not fetched again on mount, would
  // keep the request as open for the next panel to show.
  const update = useMutation(
    {
      mutationFn: ({ rfqId, status }: { rfqId: string; status: 'order_created' | 'closed'; account: number }) =>
        apiRegistry.accountApi.rfqUpdate({ rfq_id: rfqId, status }),
      onSuccess: (_answer, { account }) => queryClient.invalidateQueries({ queryKey: openIntentsKey(account), refetchType: 'all' }),
    },
    queryClient,
  );

  function request() {
    if (!market || !preview) return;
    requestOnce((done) => {
      const s = useAppStore.getState();
      const inBase = s.preferences.isAmountInBase;
      const intent: RfqIntent = {
        marketId: market.market_id,
        isShort: s.preferences.orderDirection === 0,
        ...(inBase ? { baseAmount: s.sizeInputValue } : { quoteAmount: s.sizeInputValue }),
        createdAt: Date.now(),
        requestedEstPrice: preview.estPrice,
        requestedMarkPrice: selectMarkPrice(s, { marketId: market.market_id }) ?? 0,
        requestedMaxSlippage: s.preferences.maxSlippage,
        requestedSlippage: preview.slippage,
        requestedWorstPrice: preview.marketOrderPrice,
      };
      analytics.track(ANALYTICS_EVENTS.RFQ_INTENT_REQUESTED, { ...intent });
      ctx.setActiveIntent(intent);
      create.mutate(intent, {
        onSuccess: (record) => {
          queryClient.setQueryData(openIntentsKey(accountIndex), (old: { code?: number; rfqs?: RfqRecord[] } | undefined) =>
            withCreated(old, record),
          );
          const base = record.base_amount;
          const quote = record.quote_amount;
          ctx.setActiveIntent({
            ...intent,
            ...(intent.baseAmount && base > 0 ? { baseAmount: String(base / 10 ** market.size_decimals) } : {}),
            ...(intent.quoteAmount && quote > 0 ? { quoteAmount: String(quote / 10 ** (market.supported_quote_decimals ?? 6)) } : {}),
            createdAt: record.created_at || intent.createdAt,
            rfqId: String(record.id),
            status: record.status,
          });
          analytics.track(ANALYTICS_EVENTS.RFQ_INTENT_CREATED, { ...intent, rfqId: String(record.id) });
        },
        onError: (error) => {
          ctx.setActiveIntent(null);
          analytics.track(ANALYTICS_EVENTS.RFQ_INTENT_CREATE_FAILED, { ...intent });
          if (!isAbort(error)) void toastApiError(error);
        },
        onSettled: () => {
          done();
          ctx.setAbortCreate(null);
        },
      });
    });
  }

  function execute(counts: Record<string, unknown>) {
    const intent = ctx.activeIntent;
    const m = readMarket(useAppStore.getState());
    if (!intent || !m || !market || !preview) return;
    const s = useAppStore.getState();
    // An intent typed in quote has no base amount of its own: take the preview's.
    const base = floorToFixed(intent.baseAmount ?? preview.baseAmount, market.size_decimals);
    const mark = selectMarkPrice(s, { marketId: market.market_id }) ?? 0;
    // The request's side trades, and its worst price is taken from that side of the book.
    const worstPrice = selectMarketOrderPrice(s, { direction: intent.isShort ? OrderDirection.Short : OrderDirection.Long });
    if (!worstPrice) return;
    executeOnce((done) =>
      place.mutate(
        placeOrderRequest({
          market: m,
          orderType: 'limit',
          isShort: intent.isShort,
          baseAmount: base,
          reduceOnly: s.reduceOnly,
          limitPrice: String(worstPrice),
          marketOrderPrice: worstPrice,
          estPrice: preview.estPrice,
          entryPoint: 'RFQ',
          slippage: preview.slippage,
          markPrice: mark,
        }),
        {
          onSuccess: () => {
            analytics.track(ANALYTICS_EVENTS.RFQ_ORDER_EXECUTED, {
              ...intent,
              estPriceBefore: intent.requestedEstPrice,
              estPriceAfter: preview.estPrice,
              slippageBefore: intent.requestedSlippage,
              slippageAfter: preview.slippage,
              worstPriceBefore: intent.requestedWorstPrice,
              worstPriceAfter: worstPrice,
              markPriceBefore: intent.requestedMarkPrice,
              markPriceAfter: mark,
              ...counts,
            });
            if (intent.rfqId) {
              // Hidden in both cases: the cached open list still holds the request as opened, and
              // would otherwise offer an already closed one for execution again.
              ctx.setClosingRfqId(intent.rfqId);
              if (intent.status !== 'closed' && (counts.status as string | undefined) !== 'closed') {
                update.mutate(
                  { rfqId: intent.rfqId, status: 'order_created', account: accountIndex },
                  { onError: (e) => void toastApiError(e) },
                );
              } else {
                void queryClient.invalidateQueries({ queryKey: openIntentsKey(accountIndex), refetchType: 'all' });
              }
            }
            ctx.abortCreate();
            ctx.setActiveIntent(null);
          },
          onSettled: done,
        },
      ),
    );
  }

  function cancel(status: QuoteStatus, counts: Record<string, unknown>) {
    const intent = ctx.activeIntent;
    if (!intent) {
      ctx.abortCreate();
      return;
    }
    analytics.track(ANALYTICS_EVENTS.RFQ_INTENT_CANCELLED, { ...intent, ...counts, quoteStatus: status });
    const closed = intent.status === 'closed' || counts.status === 'closed';
    if (!intent.rfqId || closed) {
      if (intent.rfqId) ctx.setClosingRfqId(intent.rfqId);
      else ctx.abortCreate();
      ctx.setActiveIntent(null);
      return;
    }
    const rfqId = intent.rfqId;
    ctx.setClosingRfqId(rfqId);
    ctx.setActiveIntent(null);
    update.mutate(
      { rfqId, status: 'closed', account: accountIndex },
      {
        onError: (e) => {
          ctx.setClosingRfqId(null);
          ctx.setActiveIntent(intent);
          void toastApiError(e);
        },
      },
    );
  }

  return { request, execute, cancel, isCreating: create.isPending, isExecuting: place.isPending, isUpdating: update.isPending };
}
