// The quote-request panel shown in place of the order form while the RFQ tab is selected.
import { useEffect, useEffectEvent, useRef, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { analytics, ANALYTICS_EVENTS } from '../../../app/analytics';
import { Button, TextButton } from '../../../app/ui/Button';
import { Checkbox } from '../../../app/ui/Checkbox';
import { Modal } from '../../../app/ui/Modal';
import { useAccountExists, useIsGeoRestricted, useResponsive } from '../../../app/ui';
import { formatCurrency, formatMarketPrice, formatSize } from '../../../core/format/numberFormat';
import { getBaseSymbol } from '../../../core/format/marketSymbols';
import { usePositionMarginRow } from '../../../core/format/orderSummaryRows';
import { selectLiqPrice } from '../../../core/selectors/accountFigures';
import { useAppStore } from '../../../core/store/appStore';
import { toggleReduceOnly } from '../../../core/store/orderFormActions';
import { selectCurrentMarketFees } from '../../../core/selectors/feeSelectors';
import { selectCurrentMarket, selectIsCurrentMarketSpot } from '../../../core/selectors/marketSelectors';
import { BuyingStats } from '../form/BuyingStats';
import type { RfqOrderPreview } from '../summary/rfqOrderPreview';
import { OrderSizeInput } from '../form/OrderSizeInput';
import { AccountOverviewStats } from '../overview/AccountOverviewStats';
import { ActionButtonBlocker } from '../../../app/session/gate/ActionButtonBlocker';
import { CascadeLoader } from './CascadeLoader';
import { useRfqContext } from './RfqProvider';
import { requestButtonText, statusText, type QuoteStatus } from './rfqLogic';
import { useRfqQuote } from './useRfqQuote';

const TONE = { green: 'q-fg-success', orange: 'q-fg-warning', red: 'q-fg-danger' } as const;
const LOADER = { green: 'green', orange: 'orange', red: 'red' } as const;
const dash = (n: number | undefined) => (n ? String(n) : '--');

function Dotted({ label, children, testId }: { label: string; children: React.ReactNode; testId?: string }) {
  return (
    <div className="qr-dotted-row" data-testid={testId}>
      <span>{label}</span>
      <span className="qr-leader" />
      <span>{children}</span>
    </div>
  );
}

function RfqQuoteComparison({
  status,
  showComparisonRows,
  estPrice,
  slippage,
}: {
  status: QuoteStatus;
  showComparisonRows: boolean;
  estPrice?: number;
  slippage?: number;
}) {
  const { t } = useTranslation();
  const { rfqResponseData: counts, activeIntent } = useRfqContext();
  const market = useAppStore((s) => selectCurrentMarket(s));
  const maxSlippage = useAppStore((s) => s.preferences.maxSlippage);
  const text = statusText(status, counts?.approved ?? 0);
  return (
    <div className="qr-comparison" data-testid="rfq-comparison">
      <div className="qr-title">{t('quorlin_rfq')}</div>
      <Dotted label={t('mm_statuses')} testId="rfq-status">
        <CascadeLoader animated={status === 'loading'} color={text ? LOADER[text.tone] : 'gray'} />{' '}
        {text ? <span className={TONE[text.tone]}>{t(text.key).toLowerCase()}</span> : '--'}
      </Dotted>
      <Dotted label={t('acknowledged')}>{dash(counts?.acknowledged)}</Dotted>
      <Dotted label={t('liquidity_provided')}>{dash(counts?.approved)}</Dotted>
      <Dotted label={t('not_interested')}>{dash(counts?.declined)}</Dotted>
      {showComparisonRows && activeIntent && market ? (
        <>
          <Dotted label={t('est_price')}>
            {formatMarketPrice(activeIntent.requestedEstPrice, market)} → {formatMarketPrice(estPrice ?? 0, market)}
          </Dotted>
          <Dotted label={t('estimated_slippage')}>
            {activeIntent.requestedSlippage.toFixed(2)}% → {(slippage ?? 0).toFixed(2)}%
          </Dotted>
          <Dotted label={t('max_slippage')}>
            <TextButton text={`${maxSlippage}%`} onClick={() => useAppStore.setState({ showAdjustSlippage: true })} />
          </Dotted>
        </>
      ) : (
        <Dotted label="">--</Dotted>
      )}
    </div>
  );
}

function RfqPriceImpact({
  baseAmount,
  quoteAmount,
  updatedLiqPrice,
  updatedPosition,
  slippage,
}: {
  baseAmount: number;
  quoteAmount: number;
  updatedLiqPrice?: number;
  updatedPosition?: RfqOrderPreview['updatedPosition'];
  slippage: number;
}) {
  const { t } = useTranslation();
  const market = useAppStore((s) => selectCurrentMarket(s));
  const liq = useAppStore((s) => selectLiqPrice(s, { marketId: s.currentMarketId }));
  // The form's own row, but "after" is the quote's market order rather than whatever the form holds.
  const margin = usePositionMarginRow({ updated: updatedPosition });
  const { activeIntent } = useRfqContext();
  const maxSlippage = useAppStore((s) => s.preferences.maxSlippage);
  const fees = useAppStore(selectCurrentMarketFees);
  if (!market) return null;
  const rows: [string, React.ReactNode][] = [
    ['order_size', baseAmount ? `${formatSize(baseAmount, market)} ${getBaseSymbol(market)}` : '-'],
    ['order_value', quoteAmount ? formatCurrency(quoteAmount) : '-'],
    [
      'est_liq_price',
      `${liq ? formatMarketPrice(liq, market) : '-'} → ${updatedLiqPrice ? formatMarketPrice(updatedLiqPrice, market) : '-'}`,
    ],
    ['position_margin', `${margin.value} → ${margin.updatedValue}`],
    [
      'slippage',
      <TextButton
        text={t('slippage_value', {
          estSlippage: `${slippage.toFixed(2)}%`,
          maxSlippage: `${activeIntent?.requestedMaxSlippage ?? maxSlippage}%`,
        })}
        onClick={() => useAppStore.setState({ showAdjustSlippage: true })}
      />,
    ],
    ['taker_fee', `${Number((fees.takerFee * 100).toFixed(4))}%`],
  ];
  return (
    <div className="qr-impact">
      {rows.map(([k, v]) => (
        <div className="qi-row" key={k} data-testid={`rfq-impact-${k}`}>
          <span className="qi-label">{t(k)}</span>
          <span>{v}</span>
        </div>
      ))}
    </div>
  );
}

function useResponseAnalytics(status: QuoteStatus, estPrice: number, slippage: number) {
  const { activeIntent, rfqResponseData: c } = useRfqContext();
  const last = useRef<{ status: QuoteStatus; a: number; p: number; d: number; estPrice: number; slippage: number } | null>(null);
  const id = activeIntent?.rfqId;
  const acknowledged = c?.acknowledged;
  const approved = c?.approved;
  const declined = c?.declined;
  // Told when the quote or its answers move; the estimate and slippage ride along as they stand.
  const onQuoteMoved = useEffectEvent(() => {
    if (!activeIntent) {
      last.current = null;
      return;
    }
    const now = { status, a: acknowledged ?? 0, p: approved ?? 0, d: declined ?? 0, estPrice, slippage };
    const before = last.current;
    last.current = now;
    if (!before) return;
    const base = {
      ...activeIntent,
      acknowledged: now.a,
      approved: now.p,
      declined: now.d,
      statusBefore: before.status,
      statusAfter: now.status,
    };
    if (before.status !== now.status) analytics.track(ANALYTICS_EVENTS.RFQ_QUOTE_STATUS_CHANGED, base);
    if (before.a !== now.a || before.p !== now.p || before.d !== now.d) analytics.track(ANALYTICS_EVENTS.RFQ_MM_RESPONSES_UPDATED, base);
    if (before.a !== now.a) {
      if (before.estPrice !== now.estPrice)
        analytics.track(ANALYTICS_EVENTS.RFQ_EST_PRICE_CHANGED, { ...base, before: before.estPrice, after: now.estPrice });
      if (before.slippage !== now.slippage)
        analytics.track(ANALYTICS_EVENTS.RFQ_SLIPPAGE_CHANGED, { ...base, before: before.slippage, after: now.slippage });
    }
  });
  useEffect(() => onQuoteMoved(), [id, status, acknowledged, approved, declined]);
}

export function RfqPanel() {
  const { t } = useTranslation();
  const {
    activeIntent,
    market,
    isShort,
    preview,
    actions,
    size,
    status,
    canExecute: exec,
    oiExceeded: oi,
    countsInfo,
    closedIntent,
  } = useRfqQuote();
  // Both hooks run on every render (a short-circuit would change the hook order).
  const exists = useAccountExists();
  const geoRestricted = useIsGeoRestricted();
  const canTrade = exists && !geoRestricted;
  const { isMobile } = useResponsive();
  const spot = useAppStore(selectIsCurrentMarketSpot);
  const reduceOnly = useAppStore((s) => s.reduceOnly);
  const [info, setInfo] = useState(false);
  useResponseAnalytics(status, preview?.estPrice ?? 0, preview?.slippage ?? 0);
  const marketName = market?.symbol;
  const text = requestButtonText({ size, canExecute: exec, intent: activeIntent, status });
  const loading = exec ? actions.isExecuting : actions.isCreating || (!!activeIntent && status === 'loading');
  const disabled = exec
    ? !preview?.marketOrderPrice || actions.isExecuting
    : !size || !!preview?.notEnoughMargin || oi || !!activeIntent || actions.isCreating;

  return (
    <div className="qr-panel" data-testid="rfq-panel">
      <BuyingStats />
      <OrderSizeInput
        disabled={!!activeIntent && !closedIntent}
        onBeforeInputChange={() => {
          // Editing the size drops an intent the exchange has already closed.
          if (closedIntent) actions.cancel(status, countsInfo);
        }}
      />
      {!spot && <Checkbox label={t('reduce_only')} checked={reduceOnly} onChange={toggleReduceOnly} />}
      <RfqQuoteComparison status={status} showComparisonRows={exec} estPrice={preview?.estPrice} slippage={preview?.slippage} />
      {!(status === 'noOffers' && !exec) && (
        <ActionButtonBlocker>
          <Button
            className="q-w-full"
            variant={isShort ? 'sellShort' : 'buyLong'}
            text={t(text)}
            isLoading={loading}
            disabled={disabled}
            dataTestId="rfq-request-button"
            onClick={() => (exec ? actions.execute(countsInfo) : actions.request())}
          />
        </ActionButtonBlocker>
      )}
      {!activeIntent && preview?.notEnoughMargin && <div className="qi-banner qi-banner-danger">{t('not_enough_margin')}</div>}
      {!activeIntent && oi && <div className="qi-banner qi-banner-danger">{t('rfq_oi_limit_exceeded_banner')}</div>}
      {reduceOnly && <div className="qi-banner qi-banner-warning">{t('reduce_only_requires_position')}</div>}
      {canTrade && status && (
        <Button
          className="q-w-full"
          variant="neutral"
          text={t('cancel')}
          disabled={actions.isUpdating}
          dataTestId="rfq-cancel"
          onClick={() => actions.cancel(status, countsInfo)}
        />
      )}
      <TextButton
        text={t('rfq_info_link')}
        onClick={() => {
          analytics.track(ANALYTICS_EVENTS.RFQ_INFO_MODAL_OPENED, { marketId: market?.market_id, marketName });
          setInfo(true);
        }}
      />
      {info && (
        <Modal
          open
          title={t('rfq_info_title')}
          onOpenChange={(o) => {
            if (o) return;
            analytics.track(ANALYTICS_EVENTS.RFQ_INFO_MODAL_CLOSED, { marketId: market?.market_id, marketName });
            setInfo(false);
          }}
          buttons={<Button variant="neutral" text={t('close')} onClick={() => setInfo(false)} />}
        >
          {t('rfq_info_description')}
        </Modal>
      )}
      <RfqPriceImpact
        baseAmount={size}
        quoteAmount={Number(preview?.quoteAmount) || 0}
        updatedLiqPrice={preview?.updatedLiqPrice}
        updatedPosition={preview?.updatedPosition}
        slippage={preview?.slippage ?? 0}
      />
      {isMobile && <AccountOverviewStats />}
    </div>
  );
}
