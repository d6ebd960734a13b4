// The explorer service's client: one configuration and one object per group, built once.
// Its origin is a build setting; without one the local exchange serves it under /explorer.
import { ApiConfiguration, BASE_PATH } from '../runtime/configuration';
import {
  ExplorerAccountsApi,
  ExplorerBatchesApi,
  ExplorerBlocksApi,
  ExplorerLogsApi,
  ExplorerMarketsApi,
  ExplorerSearchApi,
  ExplorerTotalApi,
} from './apis';

export * from './apis';
export type * from './models';
export * from './values';

const EXPLORER_ORIGIN = (import.meta.env.VITE_EXPLORER_ORIGIN ?? `${BASE_PATH}/explorer`).replace(/\/+$/, '');

const explorerClientConfig = new ApiConfiguration({ basePath: `${EXPLORER_ORIGIN}/api` });
export const explorerAccountsApi = new ExplorerAccountsApi(explorerClientConfig);
export const explorerBatchesApi = new ExplorerBatchesApi(explorerClientConfig);
export const explorerBlocksApi = new ExplorerBlocksApi(explorerClientConfig);
export const explorerLogsApi = new ExplorerLogsApi(explorerClientConfig);
export const explorerMarketsApi = new ExplorerMarketsApi(explorerClientConfig);
export const explorerSearchApi = new ExplorerSearchApi(explorerClientConfig);
export const explorerTotalApi = new ExplorerTotalApi(explorerClientConfig);
