import mixpanel from 'mixpanel-browser';
import type { AnalyticsTransport } from './transport';

// Loaded only once analytics start with a token (see instance.ts).
export const mixpanelTransport: AnalyticsTransport = {
  init(token) {
    mixpanel.init(token, {
      // Page views are sent by the facade with a cleaned address instead.
      track_pageview: false,
      persistence: 'localStorage',
      autocapture: false,
      debug: false,
      secure_cookie: true,
      ip: true,
    });
  },
  register: (properties) => mixpanel.register(properties),
  identify: (distinctId) => mixpanel.identify(distinctId),
  setProfile: (properties) => mixpanel.people.set(properties),
  track: (event, properties) => void mixpanel.track(event, properties),
  pageView: (properties) => void mixpanel.track_pageview(properties),
  distinctId: () => {
    try {
      return mixpanel.get_distinct_id() as string | undefined;
    } catch {
      return undefined;
    }
  },
};
