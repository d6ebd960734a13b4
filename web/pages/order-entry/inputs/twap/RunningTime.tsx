import { useTranslation } from 'react-i18next';
import { Input } from '../../../../app/ui/Input';
import { useAppStore } from '../../../../core/store/appStore';
import { nextRunningTime } from './twapTiming';

/** `randomized` is the strategy form's switch, which allows a 1-minute floor. */
export function RunningTime({ randomized = false }: { randomized?: boolean }) {
  const { t } = useTranslation();
  const hours = useAppStore((s) => s.runtimeHours);
  const minutes = useAppStore((s) => s.runtimeMinutes);
  const change = (field: 'hours' | 'minutes') => (e: React.ChangeEvent<HTMLInputElement>) => {
    const next = nextRunningTime(field, e.target.value, { hours, minutes });
    if (next) useAppStore.setState({ runtimeHours: next.hours, runtimeMinutes: next.minutes });
  };
  return (
    <div className="qi-running-time">
      <div className="qi-label">{t(randomized ? 'running_time_randomized_input_label' : 'running_time_input_label')}</div>
      <div className="qi-row-2">
        <Input
          label={t('hours')}
          inputMode="numeric"
          placeholder="0"
          value={hours}
          data-testid="runtime-hours"
          onChange={change('hours')}
        />
        <Input
          label={t('minutes')}
          inputMode="numeric"
          placeholder="0"
          value={minutes}
          data-testid="runtime-minutes"
          onChange={change('minutes')}
        />
      </div>
    </div>
  );
}
