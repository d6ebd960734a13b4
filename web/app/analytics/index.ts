// Product analytics: one facade over the analytics service.
export { analytics } from './instance';

export { EVENTS, ENTRY_POINTS, type EventName } from './events';
export { createAnalytics, type Analytics, type AnalyticsDeps, type AccountTypeName } from './facade';
export type { AnalyticsTransport, Properties as AnalyticsProperties } from './transport';
export { cleanPageAddress } from './pageAddress';
export { useAnalyticsIdentify, accountTypeName, analyticsProfile } from './useAnalyticsIdentify';
export { AnalyticsPageViews } from './AnalyticsPageViews';

/** Kept for the callers that name their events through this map. */
export { EVENTS as ANALYTICS_EVENTS } from './events';
