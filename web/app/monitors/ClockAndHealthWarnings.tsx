import { useEffect, useEffectEvent, useRef } from 'react';
import { useTranslation } from 'react-i18next';
import { toast, TOAST_IDS } from '../ui/toast';
import { DRIFT_READINGS_TO_WARN, nextDriftCount } from './driftCounter';
import { useConnectivityHealth } from './health';

/**
 * A toast we take down ourselves must not count as the user's dismissal; sonner reports both
 * the same way, so our own dismissals are marked first.
 */
function useManagedToast(id: string) {
  const dismissedByUser = useRef(false);
  const ours = useRef(false);
  const shown = useRef(false);
  return {
    get dismissedByUser() {
      return dismissedByUser.current;
    },
    show(title: string, subtitle: string) {
      shown.current = true;
      toast.error(title, {
        id,
        subtitle,
        duration: Infinity,
        onDismiss: () => {
          shown.current = false;
          if (ours.current) ours.current = false;
          else dismissedByUser.current = true;
        },
      });
    },
    hide() {
      if (!shown.current) return;
      ours.current = true;
      shown.current = false;
      toast.dismiss(id);
    },
  };
}

/** Turns health readings into the clock-drift and server-error toasts; draws nothing itself. */
export function ClockAndHealthWarnings() {
  const { t } = useTranslation();
  const { data, dataUpdatedAt } = useConnectivityHealth();
  const drift = useManagedToast(TOAST_IDS.clockDrift);
  const server = useManagedToast(TOAST_IDS.serverError);
  const driftCount = useRef(0);
  const clockDrift = data?.clockDrift;

  // Each reading counts once: a new language or toast handle is no new reading.
  const onDriftReading = useEffectEvent((reading: number | undefined) => {
    if (reading === undefined || reading === 0 || drift.dismissedByUser) return;
    driftCount.current = nextDriftCount(driftCount.current, reading);
    if (driftCount.current >= DRIFT_READINGS_TO_WARN) drift.show(t('device_time_not_synced_title'), t('device_time_not_synced_subtitle'));
    else drift.hide();
  });
  useEffect(() => onDriftReading(clockDrift), [clockDrift]);

  const onHealthReading = useEffectEvent((reading: typeof data) => {
    if (!reading || server.dismissedByUser || reading.requireCaptcha) return;
    // An exchange that cannot be reached is no server fault: the panels say so, with no toast over them.
    if (reading.serverOk || !reading.answered) server.hide();
    else server.show(t('health_warning_generic_title'), t('health_warning_generic_subtitle'));
  });
  useEffect(() => onHealthReading(data), [data, dataUpdatedAt]);

  return null;
}
