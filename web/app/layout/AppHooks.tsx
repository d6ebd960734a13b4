import { useStreamBootstrap, useSyncUserTier } from '../../stream';
import { useErrorReportUser } from './useErrorReportUser';
import { useL1AddressSync } from './useL1AddressSync';

// Hooks owned by the wallet session and analytics; each is a no-op until
// its feature lands and is put in its place here, keeping this order.
const useSyncAccountIndex = () => {};
const useAutoCreateAccount = () => {};
const useAnalyticsIdentify = () => {};
const useSyncAccountExistence = () => {};

/** Runs the application hooks in their fixed order; draws nothing. */
export function AppHooks() {
  useSyncAccountIndex();
  useSyncUserTier();
  useErrorReportUser();
  useStreamBootstrap();
  useL1AddressSync();
  useAutoCreateAccount();
  useAnalyticsIdentify();
  useSyncAccountExistence();
  return null;
}
