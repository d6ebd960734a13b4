import { ENTRY_POINTS, EVENTS } from './events';
import { cleanPageAddress, withoutSecrets } from './pageAddress';
import type { AnalyticsTransport, Properties } from './transport';

const AUTOMATED_AGENT = /bot|crawler|spider|headless|puppeteer|playwright|selenium|phantom|bingpreview|wget|curl/i;

export interface AnalyticsDeps {
  transport: AnalyticsTransport;
  /** The project token; without one nothing is ever sent. */
  token: string | undefined;
  blockedIds: readonly string[];
  isImpersonating: () => boolean;
  userAgent: () => string;
  pageHref: () => string;
  logging: boolean;
  log?: (...values: unknown[]) => void;
}

export type AccountTypeName = 'main' | 'sub' | 'public' | 'quorlin_public' | 'unknown';

export interface Analytics {
  Constants: { Events: typeof EVENTS; EntryPoints: typeof ENTRY_POINTS };
  init(): void;
  identify(address: string, accountType: AccountTypeName, accountIndex: number, preferences: Properties): void;
  track(eventName: string, properties?: Properties): void;
  pageView(): void;
  setBlockedDistinctIds(list: readonly string[]): void;
}

const lower = (id: string) => id.toLowerCase();

export function createAnalytics(deps: AnalyticsDeps): Analytics {
  const log = deps.log ?? ((...values: unknown[]) => console.log(...values));
  let blockedIds = new Set(deps.blockedIds.map(lower));
  let blocked = false;
  let started = false;

  // Never on behalf of the service: its failures are its own.
  const quietly = (send: () => void) => {
    try {
      send();
    } catch {
      /* delivery is the service client's concern */
    }
  };
  // Checks that read the service's identity must wait until its client has loaded.
  const whenReady = (step: () => void) => (deps.transport.whenReady ? deps.transport.whenReady(step) : step());
  const mayReach = () => started && !blocked && !deps.isImpersonating();
  const addressProperties = () => {
    const { url, search } = cleanPageAddress(deps.pageHref());
    return { $current_url: url, current_url_search: search };
  };

  return {
    Constants: { Events: EVENTS, EntryPoints: ENTRY_POINTS },

    init() {
      if (deps.logging) log('Analytics initialized');
      if (!deps.token || deps.isImpersonating() || started) return;
      quietly(() => deps.transport.init(deps.token!));
      started = true;
      const userAgent = deps.userAgent();
      if (AUTOMATED_AGENT.test(userAgent)) {
        blocked = true;
        quietly(() => deps.transport.register({ $ignore: true, user_agent: userAgent, bot_ua: true }));
        if (deps.logging) log('Analytics: bot UA detected, blocking session');
      } else {
        quietly(() => deps.transport.register({ user_agent: userAgent }));
      }
    },

    identify(address, accountType, accountIndex, preferences) {
      if (deps.logging) log('Analytics identify', address, accountType, accountIndex, preferences);
      if (!mayReach()) return;
      if (blockedIds.has(lower(address))) {
        blocked = true;
        if (deps.logging) log('Analytics: blocked distinct_id, stopping session', address);
        return;
      }
      const profile = { $account_type: accountType, $account_index: accountIndex, ...withoutSecrets(preferences) };
      whenReady(() => {
        if (!mayReach()) return;
        quietly(() => {
          deps.transport.identify(address);
          deps.transport.setProfile(profile);
        });
      });
    },

    track(eventName, properties = {}) {
      if (deps.logging) log('Analytics event', eventName, properties);
      if (!mayReach()) return;
      const sent = { ...withoutSecrets(properties), ...addressProperties() };
      whenReady(() => {
        if (!mayReach()) return;
        const current = deps.transport.distinctId();
        if (current && blockedIds.has(lower(current))) {
          blocked = true;
          if (deps.logging) log('Analytics: blocked distinct_id during track');
          return;
        }
        quietly(() => deps.transport.track(eventName, sent));
      });
    },

    pageView() {
      if (!mayReach()) return;
      const address = addressProperties();
      whenReady(() => {
        if (mayReach()) quietly(() => deps.transport.pageView(address));
      });
    },

    setBlockedDistinctIds(list) {
      blockedIds = new Set(list.map(lower));
    },
  };
}
