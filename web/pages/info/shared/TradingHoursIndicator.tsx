import { useEffect, useMemo, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { Tooltip } from '../../../app/ui/Tooltip';
import { mergeClassNames } from '../../../app/ui/mergeClassNames';
import { formatSession, isAlwaysOpen, marketHoursText, parseTradingHours } from '../../../core/tradingHours';
import { TradingHoursBar } from '../../../app/markets/TradingHoursBar';
import { userTimezone } from '../../../core/tradingHours/zoneShift';
import type { Market } from '../../../trading/referenceData/types';

function useMinuteClock(): Date {
  const [now, setNow] = useState(() => new Date());
  useEffect(() => {
    const timer = setInterval(() => setNow(new Date()), 60_000);
    return () => clearInterval(timer);
  }, []);
  return now;
}

/** A dot beside a market: green while its trading hours are open, orange while closed; nothing for round-the-clock markets. */
export function TradingHoursIndicator({ market }: { market: Market }) {
  const { t } = useTranslation();
  const now = useMinuteClock();
  const text = (market.market_type === 'perp' ? market.market_config?.trading_hours : undefined) ?? '';
  const schedule = useMemo(() => (text ? parseTradingHours(text, now) : null), [text, now]);
  if (!schedule || isAlwaysOpen(schedule.daysOfTheWeek, schedule.specialDays)) return null;
  const zone = userTimezone();
  const hours = marketHoursText(now, schedule, zone);
  const closedAllDay = hours.timeframesForDate.every((s) => s.start === s.end);
  const card = (
    <div className="qi-hours-card">
      <strong>{hours.marketOpen ? 'Market Open' : 'Market Closed'}</strong>
      <span>{t(hours.key, hours.values)}</span>
      {!closedAllDay && hours.timeframesForDate.map((s) => <span key={`${s.start}-${s.end}`}>{formatSession(s, zone)}</span>)}
      <TradingHoursBar timeframesForDate={hours.timeframesForDate} marketOpen={hours.marketOpen} currentTime={now} />
    </div>
  );
  return (
    <Tooltip title={card}>
      <span
        className={mergeClassNames('qi-hours', hours.marketOpen ? 'qi-hours-open' : 'qi-hours-closed')}
        role="img"
        aria-label={t(hours.key, hours.values)}
        data-testid={`hours-${market.symbol}`}
      />
    </Tooltip>
  );
}
