// The wallet-login kit's context as the rest of the client reads it. The kit connects wallets
// through wagmi's bridge (its e-mail wallet is one of wagmi's connectors), so its primary wallet is
// wagmi's connected account once the kit has loaded. The kit loads with the wallet layer, not with
// the first screen. Builds without a kit never load one: there is no primary wallet, and the plain
// wallet layer serves alone.
import { createContext, useContext, useEffect, useState, type ReactNode } from 'react';
import { EMBEDDED_WALLET_KEY, loadLoginKit, type EmbeddedUser, type LoginKit } from './loginKit';
import { useWalletAccount, walletLayerLoaded } from './walletLayer';

interface KitWallet {
  address: string;
  key: string;
  connector: { isEmbeddedWallet: boolean };
  /** False for an embedded wallet of an older kind than the kit's newest. */
  isNewestKind: boolean;
}

export interface WalletKitContext {
  sdkHasLoaded: boolean;
  primaryWallet: KitWallet | null;
  setShowDynamicUserProfile: (show: boolean) => void;
  /** Opens the kit's sign-in widget. */
  setShowAuthFlow: (show: boolean) => void;
  /** Starts the kit's upgrade of an embedded wallet to its newest kind. */
  upgradeWallet: () => Promise<void>;
  /** Logs out of the kit (its e-mail session); wagmi is disconnected by the caller. */
  logout: () => Promise<void>;
}

interface KitState {
  kit: LoginKit | null;
  user: EmbeddedUser | null;
}

const KitContext = createContext<KitState>({ kit: null, user: null });

export function useWalletKit(): WalletKitContext {
  const { kit, user } = useContext(KitContext);
  const { address, connectorId, status } = useWalletAccount();
  // The kit counts as loaded once wagmi has settled under it: a reconnect in flight is not "no wallet".
  const sdkHasLoaded = Boolean(kit) && (status === 'connected' || status === 'disconnected');
  const isEmbeddedWallet = connectorId === EMBEDDED_WALLET_KEY;
  const primaryWallet =
    sdkHasLoaded && address && connectorId
      ? {
          address,
          key: isEmbeddedWallet ? EMBEDDED_WALLET_KEY : (kit?.walletKeyOf(connectorId) ?? connectorId),
          connector: { isEmbeddedWallet },
          isNewestKind: !isEmbeddedWallet || (user?.isNewestKind ?? true),
        }
      : null;
  return {
    sdkHasLoaded,
    primaryWallet,
    setShowDynamicUserProfile: (show) => (show ? kit?.openProfile() : kit?.close()),
    setShowAuthFlow: (show) => (show ? kit?.openSignIn() : kit?.close()),
    upgradeWallet: async () => kit?.upgrade(),
    logout: async () => kit?.logout(),
  };
}

/** Loads the kit, once the wallet layer runs, when the build has one, and follows its e-mail session. */
export function WalletLoginProvider({ children }: { children: ReactNode }) {
  const [kitState, setKitState] = useState<KitState>({ kit: null, user: null });
  useEffect(() => {
    let live = true;
    let unsubscribe = () => {};
    void walletLayerLoaded()
      .then(() => loadLoginKit())
      .then((kit) => {
        if (!live || !kit) return;
        setKitState({ kit, user: kit.user() });
        unsubscribe = kit.subscribe(() => setKitState({ kit, user: kit.user() }));
      })
      .catch((error) => console.error('wallet-login kit not loaded', error));
    return () => {
      live = false;
      unsubscribe();
    };
  }, []);
  return <KitContext.Provider value={kitState}>{children}</KitContext.Provider>;
}
