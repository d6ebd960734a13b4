import { useEffect, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { isMainnet } from '../../core/environment';

const COUNTDOWN_WINDOW_S = 600;

/** Whole seconds until the target while within the last ten minutes, else null. */
export function secondsUntil(target: number, now: number): number | null {
  if (!Number.isFinite(target)) return null;
  const seconds = Math.floor((target - now) / 1000);
  return seconds >= 0 && seconds <= COUNTDOWN_WINDOW_S ? seconds : null;
}

/** "9:05" for 545 s. */
export const formatCountdown = (seconds: number) => `${Math.floor(seconds / 60)}:${String(seconds % 60).padStart(2, '0')}`;

// Follows the core's network label, not the page's host.
const timerKey = () => (isMainnet() ? 'maintenance_timer' : 'test_maintenance_timer');

export function useMaintenanceTimer(): number | null {
  const { t } = useTranslation('settings');
  const text = String(t(timerKey(), { defaultValue: '' }) ?? '').trim();
  const [seconds, setSeconds] = useState<number | null>(null);
  useEffect(() => {
    if (!text) {
      setSeconds(null);
      return;
    }
    const target = Date.parse(text);
    const tick = () => setSeconds(secondsUntil(target, Date.now()));
    tick();
    const timer = setInterval(tick, 1000);
    return () => clearInterval(timer);
  }, [text]);
  return seconds;
}
