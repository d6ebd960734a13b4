// The holder through which all core code calls the exchange; filled by initCommonPackage.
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
export type ApiGroup = (typeof API_GROUPS)[number];

// Each group is the REST client's object; the core does not depend on its types.
// eslint-disable-next-line @typescript-eslint/no-explicit-any
export type ApiRegistry = Record<ApiGroup, any>;

export const apiRegistry: ApiRegistry = Object.fromEntries(API_GROUPS.map((g) => [g, null])) as ApiRegistry;
