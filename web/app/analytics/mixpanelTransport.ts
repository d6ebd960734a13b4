// The build without the session recorder, which the client never starts: the default module carries
// it, several times the size of the rest.
import mixpanel from 'mixpanel-browser/dist/mixpanel-core.cjs.js';
import { cleanAddressProperties } from './pageAddress';
import type { AnalyticsTransport, Properties } from './transport';

// The service's intake address is a build setting; without one the client's own default applies.
const apiHost = (import.meta.env.VITE_MIXPANEL_API_HOST ?? '').trim().replace(/\/+$/, '');

// Loaded only once analytics start with a token (see instance.ts).
export const mixpanelTransport: AnalyticsTransport = {
  init(token) {
    mixpanel.init(token, {
      ...(apiHost ? { api_host: apiHost } : {}),
      // Page views are sent by the facade with a cleaned address instead.
      track_pageview: false,
      persistence: 'localStorage',
      autocapture: false,
      debug: false,
      secure_cookie: true,
      ip: true,
      // Every event, the client's own identity events included, leaves with cleaned addresses.
      hooks: { on_track: (event: string, properties: Properties) => [event, cleanAddressProperties(properties)] },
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
