import mixpanel from 'mixpanel-browser';

export type Properties = Record<string, unknown>;

/** What the facade needs of the analytics service; tests hand in a recording fake. */
export interface AnalyticsTransport {
  init(token: string): void;
  register(properties: Properties): void;
  identify(distinctId: string): void;
  setProfile(properties: Properties): void;
  track(event: string, properties: Properties): void;
  pageView(properties: Properties): void;
  distinctId(): string | undefined;
}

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
