// The day's trading windows as a bar: the markets page's hours card and the phone's market header.
import { mergeClassNames } from '../ui/mergeClassNames';
import { dayBarSegments, minutesOfDay, type Session } from '../../core/tradingHours';
import './tradingHoursBar.css';

/** The day's windows as a bar, the current state strong, with a marker at now. */
export function TradingHoursBar({
  timeframesForDate,
  marketOpen,
  currentTime,
}: {
  timeframesForDate: Session[];
  marketOpen: boolean;
  currentTime: Date;
}) {
  return (
    <div>
      <div className="qi-daybar">
        {dayBarSegments(timeframesForDate).map((s, i) => (
          <span
            key={i}
            className={mergeClassNames(
              s.kind === 'open' ? 'qi-daybar-open' : 'qi-daybar-closed',
              (s.kind === 'open') !== marketOpen && 'qi-dim',
            )}
            style={{ width: `${s.widthPercent}%` }}
          />
        ))}
      </div>
      <div style={{ marginLeft: `${(minutesOfDay(currentTime) / 1440) * 100}%` }} aria-hidden>
        ▲
      </div>
    </div>
  );
}
