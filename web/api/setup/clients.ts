// The one exchange configuration and one instance of each API group over it.
import {
  AccountApi,
  AnnouncementApi,
  BridgeApi,
  CandlesticksApi,
  FundingApi,
  GeoApi,
  InfoApi,
  NotificationApi,
  OrderApi,
  ReferralApi,
  RootApi,
  TokenlistApi,
  TransactionApi,
} from '../operations/apiGroups';
import { ApiConfiguration } from '../runtime/configuration';
import { defaultMiddlewareDeps } from './defaultDeps';
import { createExchangeRequestMiddleware, createExchangeResponseMiddleware } from './exchangeMiddleware';

export const exchangeRequestMiddleware = createExchangeRequestMiddleware(defaultMiddlewareDeps);
export const exchangeResponseMiddleware = createExchangeResponseMiddleware(defaultMiddlewareDeps);

export const apiConfiguration = new ApiConfiguration({
  middleware: [exchangeRequestMiddleware, exchangeResponseMiddleware],
});

const accountApi = new AccountApi(apiConfiguration);
export const announcementApi = new AnnouncementApi(apiConfiguration);
const bridgeApi = new BridgeApi(apiConfiguration);
const candlesticksApi = new CandlesticksApi(apiConfiguration);
const fundingApi = new FundingApi(apiConfiguration);
export const geoApi = new GeoApi(apiConfiguration);
const infoApi = new InfoApi(apiConfiguration);
const notificationApi = new NotificationApi(apiConfiguration);
const orderApi = new OrderApi(apiConfiguration);
export const referralApi = new ReferralApi(apiConfiguration);
const rootApi = new RootApi(apiConfiguration);
const tokenlistApi = new TokenlistApi(apiConfiguration);
export const transactionApi = new TransactionApi(apiConfiguration);

/** The twelve groups that start-up hands to the core's registry (the region check uses `geoApi` directly). */
export function createApiClients() {
  return {
    accountApi,
    announcementApi,
    bridgeApi,
    candlesticksApi,
    fundingApi,
    infoApi,
    notificationApi,
    orderApi,
    referralApi,
    rootApi,
    tokenlistApi,
    transactionApi,
  };
}
type ApiClients = ReturnType<typeof createApiClients>;

// The core's registry holds these same clients: give its slots their types.
declare module '../../core/init/apiRegistry' {
  interface ApiClientTypes extends ApiClients {}
}
