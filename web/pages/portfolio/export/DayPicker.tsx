// One month of the export's range calendar: six weeks with outside days, the chosen range marked.
import { format } from 'date-fns';
import { Icon } from '../../../app/ui/Icon';
import { mergeClassNames } from '../../../app/ui/mergeClassNames';
import { dayChoosable, monthGrid, startOfDay } from '../../../trading/portfolio/exportPlan';

const WEEKDAYS = ['Su', 'Mo', 'Tu', 'We', 'Th', 'Fr', 'Sa'];
const sameDay = (a: Date | undefined, b: Date) => !!a && a.getTime() === startOfDay(b).getTime();

export function DayPicker({
  month,
  today,
  range,
  onDay,
  onPrevious,
  onNext,
  dataTestId,
  showOutsideDays = true,
}: {
  month: Date;
  today: Date;
  range: { from?: Date; to?: Date };
  onDay: (day: Date) => void;
  /** Arrows are drawn only where they lead somewhere. */
  onPrevious?: () => void;
  onNext?: () => void;
  dataTestId?: string;
  /** Off where months follow one another, so no day shows twice. */
  showOutsideDays?: boolean;
}) {
  const lastDrawn = new Date(today.getFullYear(), today.getMonth() + 1, 0);
  const title = format(month, 'MMMM yyyy');
  return (
    <div className="qp-daypicker" data-testid={dataTestId} role="group" aria-label={title}>
      <div className="qp-daypicker-head">
        <button type="button" className="qp-icon-button" aria-label="Previous month" hidden={!onPrevious} onClick={onPrevious}>
          <Icon icon="chevron" className="q-size-14 q-rotate-90" />
        </button>
        <span className="qp-daypicker-title">{title}</span>
        <button type="button" className="qp-icon-button" aria-label="Next month" hidden={!onNext} onClick={onNext}>
          <Icon icon="chevron" className="q-size-14 q-rotate-270" />
        </button>
      </div>
      <div className="qp-daypicker-grid">
        {WEEKDAYS.map((d) => (
          <span key={d} className="qp-daypicker-weekday" aria-hidden>
            {d}
          </span>
        ))}
        {monthGrid(month).map((day) => {
          // Days past the current month are not drawn at all.
          if (day > lastDrawn) return <span key={day.getTime()} />;
          const outside = day.getMonth() !== month.getMonth();
          if (outside && !showOutsideDays) return <span key={day.getTime()} />;
          // The range is marked in its own month only; a neighbour's outside days stay plain.
          const edge = !outside && (sameDay(range.from, day) || sameDay(range.to, day));
          const inside = !outside && !!range.from && !!range.to && day > range.from && day < range.to;
          return (
            <button
              key={day.getTime()}
              type="button"
              disabled={!dayChoosable(day, today)}
              onClick={() => onDay(day)}
              aria-pressed={edge || inside}
              aria-label={format(day, 'PPPP')}
              data-testid={outside ? undefined : `day-${format(day, 'yyyy-MM-dd')}`}
              className={mergeClassNames(
                'qp-day',
                outside && 'qp-day-outside',
                edge && 'qp-day-edge',
                inside && 'qp-day-inside',
                sameDay(today, day) && 'qp-day-today',
              )}
            >
              {day.getDate()}
            </button>
          );
        })}
      </div>
    </div>
  );
}
