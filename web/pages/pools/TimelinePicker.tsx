// The pool charts' timeline choice, kept in the shared preference.
import { useTranslation } from 'react-i18next';
import { getTimelineTitleKey } from '../../core/format/timeText';
import type { Timeline } from '../../core/preferences/schema';
import { timelineOptions } from '../../stream/queries/pnlQueries';

export function TimelinePicker({
  value,
  onChange,
  withDay = true,
}: {
  value: Timeline;
  onChange: (t: Timeline) => void;
  withDay?: boolean;
}) {
  const { t } = useTranslation();
  const options = withDay ? timelineOptions : timelineOptions.filter((o) => o !== '1d');
  return (
    <div className="q-pool-buttons" role="radiogroup" aria-label={t('timeline', 'Timeline')}>
      {options.map((o) => (
        <button
          key={o}
          type="button"
          role="radio"
          aria-checked={value === o}
          data-testid={`pool-timeline-${o}`}
          className={value === o ? 'q-pool-chip q-pool-chip-on' : 'q-pool-chip'}
          onClick={() => onChange(o)}
        >
          {t(getTimelineTitleKey(o))}
        </button>
      ))}
    </div>
  );
}
