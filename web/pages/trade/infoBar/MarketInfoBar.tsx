import { lazy, memo, Suspense, useEffect, useMemo, type ReactNode } from 'react';
import { useShallow } from 'zustand/react/shallow';
import { useTranslation } from 'react-i18next';
import { scaleHourlyRate } from '../../../core/format/funding';
import { formatCurrency, formatMarketPrice } from '../../../core/format/numberFormat';
import { getBaseSymbol, getQuoteSymbol } from '../../../core/format/marketSymbols';
import { useAppStore, type AppState } from '../../../core/store';
import type { Market } from '../../../trading/referenceData/types';
import { selectMidPrice } from '../../../core/selectors/bookSelectors';
import { selectOpenInterestUsd } from '../../../core/selectors/statsSelectors';
import { selectCurrentMarket } from '../../../core/selectors/marketSelectors';
import { Icon } from '../../../app/ui/Icon';
import { PendingFigure } from '../../../app/ui/Pending';
import { Tooltip } from '../../../app/ui/Tooltip';
import { PRODUCT_LINKS } from '../../../core/constants/productLinks';
import { useStakedAmount } from '../../../stream/pools/equity';
import { useLayoutStore } from '../../../core/preferences/layout/layoutStore';
import { usePendingFundingRebate } from './pendingFundingRebate';
import { MarketSelector } from '../selector/MarketSelector';
import { getClockDrift } from '../shared/clockDrift';
import { isPlaceholderMarket } from '../../../app/markets/marketKinds';
import { useCountdownText } from '../shared/useCountdownText';
import { countdownText, fundingRateRebatePercent, getFundingCountdown, moveKey, reconcileInfoItems, sameList } from './infoItems';
import { useMarketAnnouncementAvailable } from './MarketAnnouncementModal';
import { priceChange } from '../../../app/markets/priceChange';

type Stats = Record<string, unknown> | undefined;
const num = (v: unknown): number | null => (v === undefined || v === null || v === '' || !Number.isFinite(Number(v)) ? null : Number(v));

const marketStatsOf = (s: AppState, market: Market | undefined): Stats =>
  market
    ? ((market.market_type === 'spot' ? s.spotMarketsStats : s.perpsMarketsStats) as Record<string, Stats>)[String(market.market_id)]
    : undefined;

/** The market's own statistics: the flush keeps an entry that did not change, so other markets' moves wake no reader. */
export function useMarketStats(market: Market | undefined): Stats {
  return useAppStore((s) => marketStatsOf(s, market));
}

/** The statistics each item shows; an item draws again only when one of its own moves. */
const ITEM_FIELDS: Record<string, readonly string[]> = {
  markPrice: ['mark_price'],
  indexPrice: ['index_price'],
  change: ['daily_price_change', 'daily_price_high', 'daily_price_low'],
  volumeToken1: ['daily_quote_token_volume', 'daily_base_token_volume'],
  openInterest: ['mark_price'],
  nextFunding: ['current_funding_rate'],
  nextFundingWithRebates: ['current_funding_rate'],
};

function itemStats(s: AppState, market: Market, item: string): Record<string, unknown> | undefined {
  const stats = marketStatsOf(s, market);
  if (!stats) return undefined;
  const picked: Record<string, unknown> = {};
  for (const field of ITEM_FIELDS[item] ?? []) picked[field] = stats[field];
  return picked;
}

function Item({
  title,
  tip,
  value,
  valueTip,
  loading,
}: {
  title: ReactNode;
  tip?: ReactNode;
  value: ReactNode;
  valueTip?: ReactNode;
  loading: boolean;
}) {
  const valueNode = <span className="qt-info-value">{loading ? <PendingFigure className="qt-shimmer" /> : value}</span>;
  return (
    <span className="qt-info-item">
      <ItemTitle title={title} tip={tip} />
      {valueTip && !loading ? <Tooltip title={valueTip}>{valueNode}</Tooltip> : valueNode}
    </span>
  );
}

/** A title and its explanation are texts that stay while the value beside them moves. */
const ItemTitle = memo(function ItemTitle({ title, tip }: { title: ReactNode; tip?: ReactNode }) {
  const titleNode = <span className={tip ? 'qt-info-title q-dotted' : 'qt-info-title'}>{title}</span>;
  return tip ? <Tooltip title={tip}>{titleNode}</Tooltip> : titleNode;
});

/** Each side of the open interest, the long and the short positions, above the explanation. */
function OpenInterestSides({ openInterestUsd }: { openInterestUsd: number | null }) {
  const { t } = useTranslation();
  if (!openInterestUsd) return null;
  const side = formatCurrency(openInterestUsd / 2, true, 2, true);
  return (
    <div className="qt-tip">
      <div>
        {t('total_long_position_title')}: {side}
      </div>
      <div>
        {t('total_short_position_title')}: {side}
      </div>
      <p>{t('open_interest_explanation')}</p>
    </div>
  );
}

function OneHourFundingTip({ rate, market }: { rate: number; market: Market }) {
  const { t } = useTranslation();
  const cap = market.market_type === 'perp' ? Number(market.funding_clamp_big) / 8 : NaN;
  return (
    <div className="qt-tip">
      <div>
        {t('1hr_funding')}: {rate.toFixed(4)}%
      </div>
      <div>
        {t('8hr')}: {scaleHourlyRate(rate, '8h', true)!.toFixed(4)}%
      </div>
      <div>
        {t('annualized_no_value')}: {(rate * 24 * 365).toFixed(4)}%
      </div>
      <div>
        {t('1hr_cap')}: {Number.isFinite(cap) ? `${cap.toFixed(4)}%` : '-'}
      </div>
      <p>{t('funding_rate_explanation')}</p>
    </div>
  );
}

/** The rebate badge: premium share plus a share for staked QRN, and today's pending rebate. */
function FundingRebateBadge() {
  const { t } = useTranslation();
  const tier = useAppStore((s) => s.userTier);
  const staked = useStakedAmount();
  const { pendingPayment, isLoading } = usePendingFundingRebate();
  if (isLoading) return null;
  const docs = PRODUCT_LINKS.documentation ? `${PRODUCT_LINKS.documentation}/trading/funding/funding-rate-rebates` : null;
  const tip = (
    <div className="qt-tip">
      {t('funding_rate_rebate_campaign', {
        fundingRateRebate: fundingRateRebatePercent(tier === 'premium', staked).toFixed(2),
        fundingRatePendingPayment: formatCurrency(pendingPayment, true, 4),
      })}
      {docs && (
        <div>
          <a href={docs} target="_blank" rel="noopener noreferrer">
            docs
          </a>
        </div>
      )}
    </div>
  );
  return (
    <Tooltip title={tip} interactive>
      <span className="qt-badge qt-rebate" data-testid="funding-rebate-badge">
        {t('funding_rate_rebate')} {t('funding_rate_rebate_up_to')}
      </span>
    </Tooltip>
  );
}

function NextFundingValue() {
  const ref = useCountdownText<HTMLSpanElement>(() => countdownText(getFundingCountdown(getClockDrift())));
  return <span ref={ref} data-testid="next-funding" />;
}

const InfoBarItem = memo(function InfoBarItem({ item, market, isLoading: loading }: { item: string; market: Market; isLoading: boolean }) {
  const { t } = useTranslation();
  const stats = useAppStore(useShallow((s: AppState) => itemStats(s, market, item)));
  const mid = useAppStore((s) => (item === 'price' ? selectMidPrice(s) : 0));
  const openInterestUsd = useAppStore((s) => (item === 'openInterest' ? selectOpenInterestUsd(s, { marketId: market.market_id }) : null));
  const change = num(stats?.daily_price_change);
  const changeValue = change === null ? '-' : <span className={priceChange(change).className}>{priceChange(change).text}</span>;
  const price = (v: unknown) => (num(v) === null ? '-' : formatMarketPrice(num(v)!, market));
  const quoteVol = num(stats?.daily_quote_token_volume);
  const baseVol = num(stats?.daily_base_token_volume);
  switch (item) {
    case 'price':
      return <Item title={t('price')} value={mid > 0 ? formatMarketPrice(mid, market) : '-'} loading={loading} />;
    case 'markPrice':
      return <Item title={t('mark_price')} tip={t('mark_price_explanation')} value={price(stats?.mark_price)} loading={loading} />;
    case 'indexPrice':
      return <Item title={t('index_price')} tip={t('index_price_explanation')} value={price(stats?.index_price)} loading={loading} />;
    case 'change':
      return (
        <Item
          title={t('24h_change')}
          value={changeValue}
          valueTip={`${t('24h_high')} ${price(stats?.daily_price_high)} / ${t('24h_low')} ${price(stats?.daily_price_low)}`}
          loading={loading}
        />
      );
    case 'volumeToken1': {
      const value =
        quoteVol === null
          ? '-'
          : market.market_type === 'spot'
            ? `${formatCurrency(quoteVol, false, 2, true)} ${getQuoteSymbol(market)}`
            : formatCurrency(quoteVol, true, 2, true);
      const tip = baseVol === null ? undefined : `${formatCurrency(baseVol, false, 2, true)} ${getBaseSymbol(market)}`;
      return <Item title={t('24h_volume')} value={value} valueTip={tip} loading={loading} />;
    }
    case 'openInterest': {
      const oi = openInterestUsd;
      const mark = num(stats?.mark_price);
      return (
        <Item
          title={t('open_interest')}
          tip={oi ? <OpenInterestSides openInterestUsd={oi} /> : undefined}
          value={oi === null ? '-' : formatCurrency(oi, true, 2, true)}
          valueTip={oi && mark ? `${formatCurrency(oi / mark, false, 2, true)} ${getBaseSymbol(market)}` : undefined}
          loading={loading}
        />
      );
    }
    case 'nextFunding':
    case 'nextFundingWithRebates': {
      const rate = num(stats?.current_funding_rate);
      const tip = rate === null ? undefined : <OneHourFundingTip rate={rate} market={market} />;
      return (
        <span className="qt-info-group" data-item={item}>
          <Item title={t('1hr_funding')} tip={tip} value={rate === null ? '-' : `${rate.toFixed(4)}%`} loading={loading} />
          <Item title={t('next_funding')} value={<NextFundingValue />} loading={false} />
          {item === 'nextFundingWithRebates' && <FundingRebateBadge />}
        </span>
      );
    }
    default:
      return null;
  }
});

// The drag kit is wanted only in edit mode; until it has loaded the items stand as they are.
const SortableInfoItems = lazy(() => import('./SortableInfoItems').then((m) => ({ default: m.SortableInfoItems })));

function StillItems({ items, editMode, render }: { items: string[]; editMode: boolean; render: (item: string) => ReactNode }) {
  return items.map((item) => (
    <span key={item} style={{ opacity: 1, cursor: editMode ? 'grab' : 'text' }} data-info-key={item}>
      {render(item)}
    </span>
  ));
}

/** The selector and the market's statistics along the top of the page. */
export function MarketInfoBar() {
  const market = useAppStore(selectCurrentMarket);
  const isLoading = useAppStore((s) => marketStatsOf(s, market) === undefined);
  const editMode = useAppStore((s) => !!s.preferences.customizableEditMode);
  const isPerp = market?.market_type === 'perp';
  const storedKey = isPerp ? 'sortedPerpsInfoItems' : 'sortedSpotInfoItems';
  const stored = useLayoutStore((s) => s.layoutPreferences[storedKey]);
  const items = useMemo(() => (market ? reconcileInfoItems(market, stored) : []), [market, stored]);
  const announcement = useMarketAnnouncementAvailable();

  useEffect(() => {
    if (market && !sameList(items, stored)) useLayoutStore.getState().setLayoutPreference(storedKey, items);
  }, [market, items, stored, storedKey]);

  if (!market) return null;
  const move = (from: string, to: string) => useLayoutStore.getState().setLayoutPreference(storedKey, moveKey(items, from, to));
  const render = (item: string) => <InfoBarItem item={item} market={market} isLoading={isLoading} />;
  const still = <StillItems items={items} editMode={editMode} render={render} />;
  const reopenAnnouncement = () => {
    const state = useAppStore.getState();
    const dismissed = state.preferences.dismissedMarketAnnouncements;
    state.setPreference('dismissedMarketAnnouncements', { ...dismissed, [String(market.market_id)]: false });
  };
  return (
    <div className="qt-info-bar" data-testid="market-info-bar">
      <MarketSelector />
      {!isPlaceholderMarket(market) && (
        <div className="qt-info-items">
          {editMode ? (
            <Suspense fallback={still}>
              <SortableInfoItems items={items} onMove={move} render={render} />
            </Suspense>
          ) : (
            still
          )}
        </div>
      )}
      {announcement && (
        <button
          type="button"
          className="qt-warning-button"
          aria-label="warning"
          onClick={reopenAnnouncement}
          data-testid="market-announcement-reopen"
        >
          <Icon icon="warning" />
        </button>
      )}
    </div>
  );
}
