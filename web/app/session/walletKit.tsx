// The wallet-login kit's context as the rest of the client reads it. This build has no kit:
// it never loads, there is no primary wallet, and the plain wallet layer takes over at once.
import { createContext, useContext, type ReactNode } from 'react';

interface KitWallet {
  address: string;
  key: string;
  connector: { isEmbeddedWallet: boolean };
}

export interface WalletKitContext {
  sdkHasLoaded: boolean;
  primaryWallet: KitWallet | null;
  setShowDynamicUserProfile: (show: boolean) => void;
}

const NO_KIT: WalletKitContext = { sdkHasLoaded: false, primaryWallet: null, setShowDynamicUserProfile: () => {} };

const KitContext = createContext<WalletKitContext>(NO_KIT);

export const useWalletKit = (): WalletKitContext => useContext(KitContext);

/** Mounts the kit when one is configured; here it only provides the empty context. */
export function WalletLoginProvider({ children }: { children: ReactNode }) {
  return <KitContext.Provider value={NO_KIT}>{children}</KitContext.Provider>;
}
