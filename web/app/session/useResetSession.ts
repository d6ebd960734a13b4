// Ending the session: everything this page knows about the account goes, then the wallet.
import { useCallback } from 'react';
import { useLocation, useNavigate } from 'react-router';
import { queryClient } from '../../core/queryClient';
import { clearLastAccountIndex, clearLastL1Address } from '../../core/storage/accessors';
import { clearStoredSignature } from '../../core/storage/signatureVault';
import { useAppStore } from '../../core/store';
import { clearAuthTokenCache } from '../../tx';
import { logoutStream } from './streamLogout';
import { forgetSessionKeys } from './sessionKeys';
import { useWalletNetwork } from './walletHooks';

export async function resetSession(): Promise<void> {
  queryClient.removeQueries({ queryKey: ['isRegistered'] });
  clearLastAccountIndex();
  clearLastL1Address();
  forgetSessionKeys();
  await clearStoredSignature();
  useAppStore.setState({ accountIndex: 0, accountExistence: 'NoWallet', l1Address: '', userTier: null, accountTradingMode: null });
  clearAuthTokenCache();
  const state = useAppStore.getState();
  state.setPreference('mobileLoginL1Address', '');
  state.setPreference('authenticatedViaL1Changepubkey', false);
  logoutStream();
  queryClient.removeQueries({ queryKey: ['account'] });
}

/** @public */
export const useResetSession = () => resetSession;

/** Disconnects the wallet (twice over, as some connectors keep state), then leaves non-trade pages. */
function useDisconnect(): () => Promise<void> {
  const { disconnect } = useWalletNetwork();
  const navigate = useNavigate();
  const { pathname } = useLocation();
  return useCallback(async () => {
    await disconnect();
    await disconnect();
    if (!pathname.startsWith('/trade')) navigate('/', { replace: true });
  }, [disconnect, navigate, pathname]);
}

/** The address menu's and the dialog's "disconnect": the session reset, then the wallet. */
export function useSignOut(): () => Promise<void> {
  const disconnect = useDisconnect();
  return useCallback(async () => {
    await resetSession();
    await disconnect();
  }, [disconnect]);
}
