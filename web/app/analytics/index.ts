// Product analytics. The client lands with its own feature; until then every call is a no-op,
// so callers can already record their events.
export type AnalyticsProperties = Record<string, unknown>;

export const analytics = {
  init(): void {},
  track(_event: string, _properties?: AnalyticsProperties): void {},
  identify(_id: string, _properties?: AnalyticsProperties): void {},
};

export const ANALYTICS_EVENTS = {
  HOTKEYS_OPENED: 'Hotkeys Opened',
  MARKET_SELECTOR_OPENED: 'Market Selector Opened',
  MARKET_SELECTOR_CLOSED: 'Market Selector Closed',
  TIER_SWITCH_BUTTON_CLICKED: 'Tier Switch Button Clicked',
  TIER_SWITCHED: 'Tier Switched',
  TIER_SWITCH_DISMISSED: 'Tier Switch Dismissed',
  FEE_SCHEDULE_MODAL_OPENED: 'Fee Schedule Modal Opened',
} as const;
