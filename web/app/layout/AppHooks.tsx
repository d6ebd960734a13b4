import { useAutoCreateAccount } from '../session/useCreateAccount';
import { useL1AddressSync } from '../session/useL1AddressSync';
import { useSyncAccountExistence } from '../session/useAccountExistence';
import { useSyncAccountIndex } from '../session/useSyncAccountIndex';
import { useStreamBootstrap, useSyncUserTier } from '../../stream';
import { useErrorReportUser } from './useErrorReportUser';
import { useAnalyticsIdentify } from '../analytics/useAnalyticsIdentify';
import { useHotkeys } from './hotkeys';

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
  useHotkeys();
  return null;
}
