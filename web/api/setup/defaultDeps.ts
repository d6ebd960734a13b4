// What the hooks use in the running app: the core's storage, store, query cache and error reporting.
import { getCustomServer } from '../../core/environment';
import { captureException } from '../../core/errorReporting';
import { queryClient } from '../../core/queryClient';
import { clearStoredSignature } from '../../core/storage';
import { useAppStore } from '../../core/store';
import { authTokenProvider } from './authTokenProvider';
import type { ExchangeMiddlewareDeps } from './exchangeMiddleware';
import { readPageCookies } from './firewallToken';
import { healthNotifier } from './healthToast';

const REGISTRATION_QUERY_PREFIX = 'isRegistered';

export const defaultMiddlewareDeps: ExchangeMiddlewareDeps = {
  getCustomServer,
  readCookies: readPageCookies,
  getAccountIndex: () => useAppStore.getState().accountIndex,
  authTokens: authTokenProvider,
  forgetStoredKey: ({ accountIndex }) => clearStoredSignature(accountIndex),
  removeRegistrationQueries: () =>
    queryClient.removeQueries({
      predicate: ({ queryKey }) => typeof queryKey[0] === 'string' && queryKey[0].startsWith(REGISTRATION_QUERY_PREFIX),
    }),
  captureException: (error, tags) => {
    captureException(error, tags);
  },
  notify: (toast) => healthNotifier()(toast),
};
