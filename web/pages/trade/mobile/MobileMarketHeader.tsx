import { useEffect, useMemo, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { formatCurrency, formatMarketPrice } from '../../../core/format/numberFormat';
import { getQuoteSymbol } from '../../../core/format/marketSymbols';
import { useAppStore } from '../../../core/store';
import type { Market } from '../../../trading/referenceData/types';
import { selectCurrentMarket } from '../../../core/selectors/marketSelectors';
import { selectOpenInterestUsd } from '../../../core/selectors/statsSelectors';
import { countdownText, getFundingCountdown } from '../infoBar/infoItems';
import { useMarketStats } from '../infoBar/MarketInfoBar';
import { formatSession, isAlwaysOpen, isClosedAllDay, marketHoursText, parseTradingHours } from '../../../core/tradingHours';
import { userTimezone } from '../../../core/tradingHours/zoneShift';
import { TradingHoursBar } from '../../../app/markets/TradingHoursBar';
import { MobileMarketSelectorTrigger } from '../selector/MarketSelector';
import { getClockDrift } from '../shared/clockDrift';
import { isPlaceholderMarket } from '../../../app/markets/marketKinds';
import { useCountdownText } from '../shared/useCountdownText';
import './marketHours.css';
import { PendingFigure } from '../../../app/ui/Pending';
import { priceChange } from '../../../app/markets/priceChange';

const num = (v: unknown): number | null => (v === undefined || v === null || v === '' || !Number.isFinite(Number(v)) ? null : Number(v));

function Change({ value }: { value: number | null }) {
  if (value === null) return <span>-</span>;
  const { text, className } = priceChange(value);
  return <span className={className}>{text}</span>;
}

function Stat({ title, value, loading }: { title: string; value: React.ReactNode; loading: boolean }) {
  return (
    <div className="qt-stat">
      <div className="qt-stat-title">{title}</div>
      <div>{loading ? <PendingFigure className="qt-shimmer" /> : value}</div>
    </div>
  );
}

export function MobileMarketHeader() {
  const { t } = useTranslation();
  const market = useAppStore(selectCurrentMarket);
  const stats = useMarketStats(market);
  const openInterestUsd = useAppStore((s) => selectOpenInterestUsd(s));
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
            <span>{price(stats?.last_trade_price)}</span> <Change value={num(stats?.daily_price_change)} />{' '}
            <span className={expanded ? 'qt-arrow qt-up' : 'qt-arrow'} />
          </button>
        )}
      </div>
      {expanded && !placeholder && (
        <div
          className={market.market_type === 'spot' ? 'qt-mobile-stats qt-cols-3' : 'qt-mobile-stats qt-cols-4'}
          data-testid="mobile-stats"
        >
          {market.market_type === 'perp' && (
            <>
              <Stat title={t('mark_price')} value={price(stats?.mark_price)} loading={loading} />
              <Stat title={t('index_price')} value={price(stats?.index_price)} loading={loading} />
              <Stat
                title={t('open_interest')}
                value={openInterestUsd === null ? '-' : formatCurrency(openInterestUsd, true, 2, true)}
                loading={loading}
              />
            </>
          )}
          <Stat
            title={t('24h_volume')}
            value={
              quoteVol === null
                ? '-'
                : market.market_type === 'spot'
                  ? `${formatCurrency(quoteVol, false, 2, true)} ${getQuoteSymbol(market)}`
                  : formatCurrency(quoteVol, true, 2, true)
            }
            loading={loading}
          />
          <Stat title={t('24h_high')} value={price(stats?.daily_price_high)} loading={loading} />
          <Stat title={t('24h_low')} value={price(stats?.daily_price_low)} loading={loading} />
          {market.market_type === 'perp' && (
            <>
              <Stat
                title={t('1hr_funding')}
                value={num(stats?.current_funding_rate) === null ? '-' : `${num(stats?.current_funding_rate)!.toFixed(4)}%`}
                loading={loading}
              />
              <Stat title={t('next_funding')} value={<span ref={countdown} />} loading={false} />
              {hasSessionHours(market) && <MarketHoursPanel market={market} />}
            </>
          )}
        </div>
      )}
    </div>
  );
}

/** Markets that trade in sessions; round-the-clock hours need no panel. */
function hasSessionHours(market: Market, now = new Date()): boolean {
  const text = market.market_type === 'perp' ? market.market_config?.trading_hours : undefined;
  if (!text) return false;
  const schedule = parseTradingHours(text, now);
  return !isAlwaysOpen(schedule.daysOfTheWeek, schedule.specialDays);
}

/** Today's sessions and the market's state, redrawn every minute. */
function MarketHoursPanel({ market }: { market: Market }) {
  const { t } = useTranslation();
  const [now, setNow] = useState(() => new Date());
  useEffect(() => {
    const timer = setInterval(() => setNow(new Date()), 60_000);
    return () => clearInterval(timer);
  }, []);
  const text = (market.market_type === 'perp' ? market.market_config?.trading_hours : undefined) ?? '';
  const schedule = useMemo(() => parseTradingHours(text, now), [text, now]);
  const zone = userTimezone();
  const hours = marketHoursText(now, schedule, zone);
  return (
    <div className="qt-hours-panel" data-testid="market-hours">
      <div className="qt-hours-title" data-testid="market-hours-title">
        {t(hours.marketOpen ? 'market_is_open' : 'market_is_closed')}
      </div>
      <div className="qt-hours-until" data-testid="market-hours-until">
        {t(hours.key, hours.values)}
      </div>
      <TradingHoursBar timeframesForDate={hours.timeframesForDate} marketOpen={hours.marketOpen} currentTime={now} />
      {!isClosedAllDay(now, schedule) && (
        <div className="qt-hours-sessions">
          {hours.timeframesForDate.map((s) => (
            <span key={`${s.start}-${s.end}`} data-testid="market-hours-session">
              {formatSession(s, zone)}
            </span>
          ))}
        </div>
      )}
    </div>
  );
}

export function MobileStatsHeader() {
  const market = useAppStore(selectCurrentMarket);
  const stats = useMarketStats(market);
  const openInterestUsd = useAppStore((s) => selectOpenInterestUsd(s));
  if (!market) return null;
  const v = num(market.market_type === 'perp' ? stats?.mark_price : stats?.index_price);
  return (
    <div className="qt-mobile-stats-header">
      <span>{v === null ? '-' : formatMarketPrice(v, market)}</span> <Change value={num(stats?.daily_price_change)} />
    </div>
  );
}
