import { useEffect, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { formatCurrency, formatMarketPrice } from '../../../core/format/numberFormat';
import { getQuoteSymbol } from '../../../core/format/marketSymbols';
import { useAppStore } from '../../../core/store';
import type { Market } from '../../../trading/referenceData/types';
import { selectCurrentMarket } from '../../../core/selectors/marketSelectors';
import { countdownText, getFundingCountdown } from '../infoBar/infoItems';
import { useMarketStats } from '../infoBar/MarketInfoBar';
import { isMarketOpenAt } from '../selector/marketRows';
import { MobileMarketSelectorTrigger } from '../selector/MarketSelector';
import { getClockDrift } from '../shared/clockDrift';
import { isPlaceholderMarket } from '../shared/marketKinds';
import { useCountdownText } from '../shared/useCountdownText';

const num = (v: unknown): number | null => (v === undefined || v === null || v === '' || !Number.isFinite(Number(v)) ? null : Number(v));

function Change({ value }: { value: number | null }) {
  if (value === null) return <span>-</span>;
  return <span className={value > 0 ? 'q-fg-success' : value < 0 ? 'q-fg-danger' : ''}>{`${value > 0 ? '+' : ''}${value.toFixed(2)}%`}</span>;
}

function Stat({ title, value, loading }: { title: string; value: React.ReactNode; loading: boolean }) {
  return (
    <div className="qt-stat">
      <div className="qt-stat-title">{title}</div>
      <div>{loading ? <span className="qt-shimmer" /> : value}</div>
    </div>
  );
}

export function MobileMarketHeader() {
  const { t } = useTranslation();
  const market = useAppStore(selectCurrentMarket);
  const stats = useMarketStats(market);
  const [expanded, setExpanded] = useState(false);
  const countdown = useCountdownText<HTMLSpanElement>(() => countdownText(getFundingCountdown(getClockDrift())));
  if (!market) return null;
  const placeholder = isPlaceholderMarket(market);
  const loading = !stats;
  const price = (v: unknown) => (num(v) === null ? '-' : formatMarketPrice(num(v)!, market));
  const quoteVol = num(stats?.daily_quote_token_volume);
  return (
    <div className="qt-mobile-header" data-testid="mobile-market-header">
      <div className="qt-mobile-header-row">
        <MobileMarketSelectorTrigger />
        {!placeholder && (
          <button type="button" className="qt-mobile-price" onClick={() => setExpanded((e) => !e)} aria-expanded={expanded}>
            <span>{price(stats?.last_trade_price)}</span> <Change value={num(stats?.daily_price_change)} /> <span className={expanded ? 'qt-arrow qt-up' : 'qt-arrow'} />
          </button>
        )}
      </div>
      {expanded && !placeholder && (
        <div className={market.market_type === 'spot' ? 'qt-mobile-stats qt-cols-3' : 'qt-mobile-stats qt-cols-4'} data-testid="mobile-stats">
          {market.market_type === 'perp' && (
            <>
              <Stat title={t('mark_price')} value={price(stats?.mark_price)} loading={loading} />
              <Stat title={t('index_price')} value={price(stats?.index_price)} loading={loading} />
              <Stat title={t('open_interest')} value={num(stats?.open_interest) === null ? '-' : formatCurrency(num(stats?.open_interest)! * 2, true, 2, true)} loading={loading} />
            </>
          )}
          <Stat
            title={t('24h_volume')}
            value={quoteVol === null ? '-' : market.market_type === 'spot' ? `${formatCurrency(quoteVol, false, 2, true)} ${getQuoteSymbol(market)}` : formatCurrency(quoteVol, true, 2, true)}
            loading={loading}
          />
          <Stat title={t('24h_high')} value={price(stats?.daily_price_high)} loading={loading} />
          <Stat title={t('24h_low')} value={price(stats?.daily_price_low)} loading={loading} />
          {market.market_type === 'perp' && (
            <>
              <Stat title={t('1hr_funding')} value={num(stats?.current_funding_rate) === null ? '-' : `${num(stats?.current_funding_rate)!.toFixed(4)}%`} loading={loading} />
              <Stat title={t('next_funding')} value={<span ref={countdown} />} loading={false} />
              {market.market_config?.trading_hours && <MarketHoursPanel market={market} />}
            </>
          )}
        </div>
      )}
    </div>
  );
}

/** Whether the market is open now, redrawn every minute. */
export function MarketHoursPanel({ market }: { market: Market }) {
  const { t } = useTranslation();
  const [now, setNow] = useState(() => new Date());
  useEffect(() => {
    const timer = setInterval(() => setNow(new Date()), 60_000);
    return () => clearInterval(timer);
  }, []);
  const open = isMarketOpenAt(market, now);
  return (
    <div className="qt-market-hours" data-testid="market-hours">
      {t(open ? 'market_is_open' : 'market_is_closed')}
    </div>
  );
}

export function MobileStatsHeader() {
  const market = useAppStore(selectCurrentMarket);
  const stats = useMarketStats(market);
  if (!market) return null;
  const v = num(market.market_type === 'perp' ? stats?.mark_price : stats?.index_price);
  return (
    <div className="qt-mobile-stats-header">
      <span>{v === null ? '-' : formatMarketPrice(v, market)}</span> <Change value={num(stats?.daily_price_change)} />
    </div>
  );
}
