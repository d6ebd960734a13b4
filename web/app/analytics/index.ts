// Product analytics: one facade over the analytics service.
export { analytics } from './instance';

export { EVENTS } from './events';
/** Kept for the callers that name their events through this map. */
export { EVENTS as ANALYTICS_EVENTS } from './events';
