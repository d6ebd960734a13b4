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
  /** Runs `step` once the service client is there (at once when it always is). */
  whenReady?(step: () => void): void;
}

/**
 * A transport whose service client is fetched on the first `init`, so a build or a page that
 * never starts analytics never downloads it. Calls made while it loads wait and run in order;
 * a failed load drops them, as a failed delivery would.
 */
export function deferredTransport(load: () => Promise<AnalyticsTransport>): AnalyticsTransport {
  let loaded: AnalyticsTransport | null = null;
  let waiting: Array<() => void> | null = null;

  const whenReady = (step: () => void) => {
    if (loaded) step();
    else waiting?.push(step);
  };
  const on = (send: (t: AnalyticsTransport) => void) => whenReady(() => send(loaded!));

  return {
    init(token) {
      if (!loaded && !waiting) {
        waiting = [];
        load().then(
          (transport) => {
            loaded = transport;
            const steps = waiting ?? [];
            waiting = null;
            for (const step of steps) {
              try {
                step();
              } catch {
                /* delivery is the service client's concern */
              }
            }
          },
          () => {
            waiting = null;
          },
        );
      }
      on((t) => t.init(token));
    },
    register: (properties) => on((t) => t.register(properties)),
    identify: (distinctId) => on((t) => t.identify(distinctId)),
    setProfile: (properties) => on((t) => t.setProfile(properties)),
    track: (event, properties) => on((t) => t.track(event, properties)),
    pageView: (properties) => on((t) => t.pageView(properties)),
    distinctId: () => loaded?.distinctId(),
    whenReady,
  };
}
