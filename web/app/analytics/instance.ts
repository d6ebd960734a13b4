// The client's one facade.
import { isImpersonating } from '../../core/storage/accessors';
import { createAnalytics } from './facade';
import { deferredTransport } from './transport';
import { firstScreenDrawn } from '../startup/firstScreen';

const env = (import.meta.env ?? {}) as Record<string, string | undefined>;
const list = (value: string | undefined) =>
  (value ?? '')
    .split(',')
    .map((s) => s.trim())
    .filter(Boolean);

function loggingSwitch(): boolean {
  try {
    return globalThis.localStorage?.getItem('analytics_log') === 'true';
  } catch {
    return false;
  }
}

export const analytics = createAnalytics({
  // Events wait in the transport until the service client has arrived, after the first screen.
  transport: deferredTransport(() =>
    firstScreenDrawn()
      .then(() => import('./mixpanelTransport'))
      .then((m) => m.mixpanelTransport),
  ),
  token: env.VITE_MIXPANEL_TOKEN?.trim() || undefined,
  blockedIds: list(env.VITE_ANALYTICS_BLOCKED_IDS),
  isImpersonating,
  userAgent: () => (typeof navigator === 'undefined' ? '' : navigator.userAgent),
  pageHref: () => (typeof window === 'undefined' ? '' : window.location.href),
  logging: loggingSwitch(),
});
