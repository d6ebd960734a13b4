// What the quote-request panel decides from the active intent, its responses and the book: the
// preview, the quote status, whether the trade can execute, and the actions. The panel and the
// browser tests read the same figures.
import { selectCurrentMarketPosition, selectOrderBookAsks, selectOrderBookBids } from '../../../core/orderForm';
import { useAppStore } from '../../../core/store/appStore';
import type { Market } from '../../../trading/referenceData/types';
import { selectCurrentMarket } from '../../../core/selectors/marketSelectors';
import { useRfqOrderPreview } from '../summary/useRfqOrderPreview';
import { useRfqContext } from './RfqProvider';
import { canExecute as canExecuteOf, hasEnoughLiquidity, openInterestExceeded, quoteStatus, type RfqMarket } from './rfqLogic';
import { useRfqActions } from './useRfqActions';

export function useRfqQuote() {
  const { activeIntent, rfqResponseData: counts } = useRfqContext();
  const market = useAppStore((s) => selectCurrentMarket(s));
  const formIsShort = useAppStore((s) => s.preferences.orderDirection === 0);
  // An intent keeps the side it was requested on, whatever the form shows now.
  const isShort = activeIntent ? activeIntent.isShort : formIsShort;
  const levels = useAppStore((s) => (isShort ? selectOrderBookBids(s) : selectOrderBookAsks(s)));
  const position = useAppStore((s) => selectCurrentMarketPosition(s));
  const stats = useAppStore(
    (s) =>
      s.perpsMarketsStats[String(s.currentMarketId)] as
        { mark_price?: number; open_interest?: number; open_interest_limit?: number } | undefined,
  );
  const intentAmounts = activeIntent ? { baseAmount: activeIntent.baseAmount, quoteAmount: activeIntent.quoteAmount } : null;
  const preview = useRfqOrderPreview(intentAmounts);
  const actions = useRfqActions(market, preview);
  const size = Number(preview?.baseAmount) || 0;
  const enough = hasEnoughLiquidity(activeIntent, levels, Number(activeIntent?.baseAmount ?? preview?.baseAmount) || 0);
  const status = quoteStatus(activeIntent, counts, enough);
  const canExecute = canExecuteOf(activeIntent, enough, status);
  const oiExceeded = openInterestExceeded({
    size,
    isShort,
    signedPosition: position ? position.position * position.sign : 0,
    markPrice: stats?.mark_price || 0,
    openInterest: stats?.open_interest,
    openInterestLimitRaw: stats?.open_interest_limit,
  });
  const countsInfo = {
    acknowledged: counts?.acknowledged ?? 0,
    approved: counts?.approved ?? 0,
    declined: counts?.declined ?? 0,
    status: counts?.status,
  };
  const closedIntent = !!activeIntent && (counts?.status === 'closed' || activeIntent.status === 'closed');
  return { activeIntent, counts, market, isShort, preview, actions, size, status, canExecute, oiExceeded, countsInfo, closedIntent };
}
