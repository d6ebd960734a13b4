// Keeps the store's L1 address: a device-link session's address first, else the wallet's.
import { useEffect, useState } from 'react';
import { usePreference } from '../../core/preferences';
import { useAppStore } from '../../core/store';
import { useWalletKit } from './walletKit';
import { useWalletAccount } from './walletLayer';

const WALLET_SDK_TIMEOUT_MS = 5_000;

function resolveL1Address(s: {
  mobileLoginAddress: string;
  sdkHasLoaded: boolean;
  kitAddress?: string;
  walletAddress?: string;
  timedOut: boolean;
}): { l1Address: string; l1Initialized: boolean } {
  const l1Address = s.mobileLoginAddress || (s.sdkHasLoaded ? s.kitAddress : s.walletAddress) || '';
  const l1Initialized = Boolean(s.mobileLoginAddress) || s.sdkHasLoaded || Boolean(s.walletAddress) || s.timedOut;
  return { l1Address, l1Initialized };
}

/**
 * Without a login kit there is nothing to wait for, so the wallet side counts as settled once
 * wagmi has finished reconnecting; the 5 s limit stays as the outer bound.
 */
export function useL1AddressSync(): void {
  const [mobileLoginAddress] = usePreference('mobileLoginL1Address');
  const { sdkHasLoaded, primaryWallet } = useWalletKit();
  const { address, status } = useWalletAccount();
  const [timedOut, setTimedOut] = useState(false);
  useEffect(() => {
    if (sdkHasLoaded) return;
    const timer = setTimeout(() => setTimedOut(true), WALLET_SDK_TIMEOUT_MS);
    return () => clearTimeout(timer);
  }, [sdkHasLoaded]);
  const settled = timedOut || status === 'disconnected' || status === 'connected';
  const { l1Address, l1Initialized } = resolveL1Address({
    mobileLoginAddress,
    sdkHasLoaded,
    kitAddress: primaryWallet?.address,
    walletAddress: address,
    timedOut: settled,
  });
  useEffect(() => {
    const state = useAppStore.getState();
    if (state.l1Address !== l1Address || state.l1Initialized !== l1Initialized) useAppStore.setState({ l1Address, l1Initialized });
  }, [l1Address, l1Initialized]);
}
