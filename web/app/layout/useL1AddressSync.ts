import { useEffect } from 'react';
import { useAppStore } from '../../core/store';
import { usePreference } from '../../core/preferences';
import { useWalletSdkTimeout } from './useWalletSdkTimeout';

export interface WalletAddressSources {
  mobileLoginAddress: string;
  sdkHasLoaded: boolean;
  kitAddress: string | undefined;
  libraryAddress: string | undefined;
  timedOut: boolean;
}

/** The mobile-login address first, then the kit's wallet once it loaded, else the wallet library's. */
export function resolveL1Address(s: WalletAddressSources): { l1Address: string; l1Initialized: boolean } {
  const l1Address = s.mobileLoginAddress || (s.sdkHasLoaded ? s.kitAddress ?? '' : s.libraryAddress ?? '') || '';
  const l1Initialized = Boolean(s.mobileLoginAddress) || s.sdkHasLoaded || Boolean(s.libraryAddress) || s.timedOut;
  return { l1Address, l1Initialized };
}

/**
 * Writes the store's `l1Address` and `l1Initialized`. The wallet kit and library feed it once
 * the wallet session exists; until then only the mobile-login address and the timeout count.
 */
export function useL1AddressSync(wallet: { sdkHasLoaded?: boolean; kitAddress?: string; libraryAddress?: string } = {}): void {
  const [mobileLoginAddress] = usePreference('mobileLoginL1Address');
  const { timedOut } = useWalletSdkTimeout(wallet.sdkHasLoaded ?? false);
  const { l1Address, l1Initialized } = resolveL1Address({
    mobileLoginAddress,
    sdkHasLoaded: wallet.sdkHasLoaded ?? false,
    kitAddress: wallet.kitAddress,
    libraryAddress: wallet.libraryAddress,
    timedOut,
  });
  useEffect(() => {
    const state = useAppStore.getState();
    if (state.l1Address !== l1Address || state.l1Initialized !== l1Initialized) useAppStore.setState({ l1Address, l1Initialized });
  }, [l1Address, l1Initialized]);
}
