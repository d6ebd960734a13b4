import { useEffect, useRef } from 'react';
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

  useEffect(() => {
    if (clockDrift === undefined || clockDrift === 0 || drift.dismissedByUser) return;
    driftCount.current = nextDriftCount(driftCount.current, clockDrift);
    if (driftCount.current >= DRIFT_READINGS_TO_WARN) drift.show(t('device_time_not_synced_title'), t('device_time_not_synced_subtitle'));
    else drift.hide();
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [clockDrift]);

  useEffect(() => {
    if (!data || server.dismissedByUser || data.requireCaptcha) return;
    // An exchange that cannot be reached is no server fault: the panels say so, with no toast over them.
    if (data.serverOk || !data.answered) server.hide();
    else server.show(t('health_warning_generic_title'), t('health_warning_generic_subtitle'));
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [data, dataUpdatedAt]);

  return null;
}
