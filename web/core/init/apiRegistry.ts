// The holder through which the shared client layer calls the exchange; filled by initCommonPackage.
import { fromKeys } from '../fromKeys';

export const API_GROUPS = [
  'accountApi',
  'announcementApi',
  'bridgeApi',
  'candlesticksApi',
  'fundingApi',
  'infoApi',
  'notificationApi',
  'orderApi',
  'referralApi',
  'rootApi',
  'tokenlistApi',
  'transactionApi',
] as const;
type ApiGroup = (typeof API_GROUPS)[number];

/**
 * The API layer's client types by group. The core may not import the API layer, so the API layer
 * adds its `ApiClients` here by declaration merging (api/setup/clients.ts) and every caller of the
 * registry is checked against the operation table.
 */
export interface ApiClientTypes {}

export type ApiRegistry = { [G in ApiGroup]: G extends keyof ApiClientTypes ? ApiClientTypes[G] : never };

// Cast: each slot is null until initCommonPackage fills it, and the shared layer calls none before then.
export const apiRegistry = fromKeys(API_GROUPS, () => null) as unknown as ApiRegistry;
