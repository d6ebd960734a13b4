import { useEffect, useState } from 'react';

export const WALLET_SDK_TIMEOUT_MS = 5000;

/** Whether the wallet-login kit loaded, and whether we stopped waiting for it. */
export function useWalletSdkTimeout(sdkHasLoaded = false): { sdkHasLoaded: boolean; timedOut: boolean } {
  const [timedOut, setTimedOut] = useState(false);
  useEffect(() => {
    if (sdkHasLoaded) return;
    const timer = setTimeout(() => setTimedOut(true), WALLET_SDK_TIMEOUT_MS);
    return () => clearTimeout(timer);
  }, [sdkHasLoaded]);
  return { sdkHasLoaded, timedOut };
}
