import i18next from 'i18next';
import { toast } from 'sonner';

export const HEALTH_TOAST_STATUSES = [405, 429] as const;
const HEALTH_TOAST_DURATION_MS = 5_000;

const RATE_LIMITED =
  'You’ve been temporarily rate limited — this can happen if you’re using a VPN or shared network. Try disabling your VPN or switching networks and try again.';

export interface HealthToast {
  id: string;
  level: 'error';
  title: string;
  duration: number;
}

export type HealthNotifier = (toast: HealthToast) => void;

export function healthToastFor(status: number): HealthToast {
  const key = `health_warning_${status}`;
  const title = i18next.isInitialized ? i18next.t(key, { defaultValue: RATE_LIMITED }) : RATE_LIMITED;
  return { id: `server-error-${status}`, level: 'error', title, duration: HEALTH_TOAST_DURATION_MS };
}

const sonnerNotifier: HealthNotifier = ({ id, title, duration }) => {
  toast.error(title, { id, duration });
};

let notifier: HealthNotifier = sonnerNotifier;

/** The application frame hands in its own error toast; until then the plain one shows. */
export function setHealthNotifier(next: HealthNotifier | null): void {
  notifier = next ?? sonnerNotifier;
}

export const healthNotifier = (): HealthNotifier => notifier;
