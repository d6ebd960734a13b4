// Quote requests on the position test page: the panel's own provider, decisions and actions,
// mounted without its layout, with the outcome of each placement recorded for the test.
import { createRoot } from 'react-dom/client';
import { apiRegistry } from '../../../../core/init/apiRegistry';
import { OrderDirection } from '../../../../trading/orderModel/accountEnums';
import { useAppStore } from '../../../../core/store/appStore';
import { setOrderDirection, setPinnedInput } from '../../../../core/store/orderFormActions';
import { setPlacementUi } from '../../placement/usePlacement';
import { RfqProvider } from '../../rfq/RfqProvider';
import { useRfqQuote } from '../../rfq/useRfqQuote';

let quote: ReturnType<typeof useRfqQuote> | null = null;
function QuoteProbe() {
  quote = useRfqQuote();
  return null;
}

const placements: { orderId?: string; error?: string }[] = [];
setPlacementUi({
  orderPending: () => 'toast',
  orderPlaced: (_id, _req, orderId) => void placements.push({ orderId }),
  scalePending: () => 'toast',
  scaleSettled: () => {},
  failed: (_id, error) => void placements.push({ error: (error as Error)?.message ?? String(error) }),
});

async function until<T>(read: () => T | null | undefined | false, what: string, timeoutMs = 15_000): Promise<T> {
  const end = Date.now() + timeoutMs;
  for (;;) {
    const value = read();
    if (value) return value;
    if (Date.now() > end) throw new Error(`timed out waiting for ${what}`);
    await new Promise((r) => setTimeout(r, 50));
  }
}

export function rfqHarness(sync: () => Promise<unknown>, root: HTMLElement) {
  createRoot(root).render(
    <RfqProvider>
      <QuoteProbe />
    </RfqProvider>,
  );
  return {
    /** Types a buy of `size` base units into the form and requests a quote, as the panel's button does. */
    async rfqRequest(size: string) {
      await sync();
      setOrderDirection(OrderDirection.Long);
      useAppStore.getState().setPreference('isAmountInBase', true);
      setPinnedInput('base', size);
      await until(() => quote && !quote.activeIntent && Number(quote.preview?.baseAmount) === Number(size), 'the order preview');
      quote!.actions.request();
      return until(() => quote?.activeIntent?.rfqId, 'the created request');
    },
    rfqState() {
      return {
        rfqId: quote?.activeIntent?.rfqId ?? null,
        status: quote?.status ?? null,
        canExecute: !!quote?.canExecute,
        counts: quote?.counts ?? null,
      };
    },
    /** Takes the quoted liquidity on a fresh book, as the panel's "Execute Trade" does; resolves with the order id. */
    async rfqExecute() {
      await sync();
      await until(() => quote?.canExecute, 'an executable quote');
      const before = placements.length;
      quote!.actions.execute(quote!.countsInfo);
      const outcome = await until(() => placements[before], 'the placement', 30_000);
      if (outcome.error !== undefined) throw new Error(outcome.error);
      return outcome.orderId;
    },
    rfqRecord: (rfqId: string) => apiRegistry.accountApi.rfqGet({ rfq_id: rfqId }),
  };
}
