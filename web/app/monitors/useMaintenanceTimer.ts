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

// The longest wait a browser timer holds (about 24.8 days); a later window is checked again then.
const MAX_TIMEOUT_MS = 2 ** 31 - 1;
const WINDOW_MS = (COUNTDOWN_WINDOW_S + 1) * 1000;

/**
 * Ms until the countdown needs its next reading: a second while it counts, the time until its
 * window opens while that lies ahead, none once the time has passed. An idle page is not woken
 * every second for a countdown that shows nothing.
 */
export function nextReadingIn(target: number, now: number): number | null {
  if (!Number.isFinite(target)) return null;
  const ahead = target - now;
  if (ahead < 0) return null;
  if (ahead < WINDOW_MS) return 1000;
  return Math.min(ahead - WINDOW_MS + 1, MAX_TIMEOUT_MS);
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
    let timer: ReturnType<typeof setTimeout> | undefined;
    const tick = () => {
      const now = Date.now();
      setSeconds(secondsUntil(target, now));
      const wait = nextReadingIn(target, now);
      if (wait !== null) timer = setTimeout(tick, wait);
    };
    tick();
    return () => clearTimeout(timer);
  }, [text]);
  return seconds;
}
