// Small pieces of the order panel that belong to the trade page.
import { useEffect } from 'react';
import { useTranslation } from 'react-i18next';
import { useLocation } from 'react-router';
import { InlineBanner } from '../../app/ui/Badge';
import { Button } from '../../app/ui/Button';
import { NotificationCard } from '../../app/ui/Notification';
import { useResponsive } from '../../app/ui/responsive';
import { toast } from '../../app/ui/toast';
import { ToastCard } from '../../app/ui/ToastCard';
import { formatMarketPrice, formatMarketValue, formatSize } from '../../core/format/numberFormat';
import { getBaseSymbol } from '../../core/format/marketSymbols';
import { useAppStore } from '../../core/store';
import { getOrderTypeKey } from '../../trading/presentation/orderTexts';
import type { Market } from '../../trading/referenceData/types';
import { selectOrderBookMetas, selectPerpsMarketsStats } from '../../core/selectors/marketSelectors';
import { useMarginCallState } from './orderPanelHooks';

const MARGIN_CALL_TOAST_ID = 'margin-call';

/** The margin-call toast, off the trade page on desktop (the order panel shows the banner there). */
export function MarginCallToast() {
  const { t } = useTranslation();
  const { pathname } = useLocation();
  const { isMobile } = useResponsive();
  const { showMarginCall, dismissedMarginCall, setDismissedMarginCall } = useMarginCallState();
  const hidden = (pathname.includes('/trade') && !isMobile) || !showMarginCall || dismissedMarginCall;
  useEffect(() => {
    if (hidden) {
      toast.dismiss(MARGIN_CALL_TOAST_ID);
      return;
    }
    toast.custom((id) => <ToastCard level="error" title={t('margin_call')} subtitle={t('margin_call_description')} toastId={id} />, {
      id: MARGIN_CALL_TOAST_ID,
      duration: Infinity,
      onDismiss: () => setDismissedMarginCall(true),
    });
  }, [hidden, t, setDismissedMarginCall]);
  return null;
}

/** The margin-call notice inside the order panel; `depositButton` is the funds feature's deposit button. */
export function MarginCallBanner({ depositButton }: { depositButton?: React.ReactNode }) {
  const { t } = useTranslation();
  const { showMarginCall, dismissedMarginCall, setDismissedMarginCall } = useMarginCallState();
  if (!showMarginCall || dismissedMarginCall) return null;
  return (
    <NotificationCard variant="error" data-testid="margin-call-banner">
      <div className="qt-banner-head">
        <strong>{t('margin_call')}</strong>
        <button type="button" aria-label="Close" onClick={() => setDismissedMarginCall(true)}>
          ×
        </button>
      </div>
      <p>{t('margin_call_description')}</p>
      {depositButton ?? <Button variant="primary" text={t('add_funds')} className="qt-full-width" />}
    </NotificationCard>
  );
}

export function OrderSizeWarning({
  isBaseAmountLess,
  isQuoteAmountLess,
  isQuoteAmountExceeds,
  market,
}: {
  isBaseAmountLess: boolean;
  isQuoteAmountLess: boolean;
  isQuoteAmountExceeds: boolean;
  market: Market;
}) {
  const { t } = useTranslation();
  let text: string | null = null;
  if (isQuoteAmountExceeds) text = t('maximum_order_size_warning', { amount: formatMarketValue(market.order_quote_limit, market) });
  else if (isBaseAmountLess)
    text = t('minimum_order_size_warning', { amount: `${formatSize(market.min_base_amount, market)} ${getBaseSymbol(market)}` });
  else if (isQuoteAmountLess) text = t('minimum_order_size_warning', { amount: formatMarketValue(market.min_quote_amount, market) });
  return text ? <InlineBanner variant="danger">{text}</InlineBanner> : null;
}

export function OrderDetailsRows({ marketId, order }: { marketId: number; order: { type: string } }) {
  const { t } = useTranslation();
  const market = useAppStore((s) => (selectOrderBookMetas(s) as Record<string, Market>)[String(marketId)]);
  const mark = useAppStore(
    (s) => (selectPerpsMarketsStats(s) as Record<string, { mark_price?: unknown } | undefined>)[String(marketId)]?.mark_price,
  );
  if (!market) return null;
  const markNumber = mark === undefined || mark === null || mark === '' ? null : Number(mark);
  return (
    <dl className="qt-order-details">
      <dt>{`${t('order')} ${t('type')}`}</dt>
      <dd>{t(getOrderTypeKey(order.type))}</dd>
      <dt>{t('market')}</dt>
      <dd>{getBaseSymbol(market)}</dd>
      {market.market_type === 'perp' && (
        <>
          <dt>{t('mark_price')}</dt>
          <dd>{markNumber === null || !Number.isFinite(markNumber) ? '-' : formatMarketPrice(markNumber, market)}</dd>
        </>
      )}
    </dl>
  );
}
