// The wallet operations the client uses. The login kit connects through wagmi, so signing, clients
// and network are wagmi's in either case; connecting and logging out go through the kit when it loaded.
// None of them needs the wallet layer before it is used: each loads it on first use.
import { useCallback } from 'react';
import type { PublicClient } from 'viem';
import { captureException } from '../../core/errorReporting';
import { useAppStore } from '../../core/store';
import { isWalletRefusal } from './walletRefusal';
import { loadLoginKit } from './loginKit';
import { useWalletKit } from './walletKit';
import {
  hasStoredWalletConnection,
  loadWalletLayer,
  useWalletAccount,
  useWalletLayerOnMount,
  useWalletLayerStore,
  type L1WalletClient,
} from './walletLayer';

const NO_PUBLIC_CLIENT = 'No public client available';
const NO_WALLET_CLIENT = 'No wallet client available';
const NO_WALLET_CONNECTED = 'No wallet connected';

const chainIdOf = (chainId?: number | string) => (chainId === undefined ? undefined : Number(chainId));

/** The kit's sign-in widget once the kit has loaded, else the plain wallet list; both need the layer. */
async function openWalletChoice(): Promise<void> {
  try {
    await loadWalletLayer();
  } catch (error) {
    console.error('wallet layer not loaded', error);
    return;
  }
  const kit = await loadLoginKit().catch(() => null);
  if (kit) kit.openSignIn();
  else useAppStore.setState({ showWalletOptions: true });
}

export function useConnectWallet() {
  const connectWallet = useCallback(() => void openWalletChoice(), []);
  return { connectWallet };
}

/** Text -> the wallet's signature, or null when the wallet refused. Other failures throw. */
export function useSignMessage(): (message: string) => Promise<string | null> {
  return useCallback(async (message: string) => {
    const layer = await loadWalletLayer();
    try {
      return await layer.signMessage(message);
    } catch (error) {
      if (isWalletRefusal(error)) return null;
      throw error;
    }
  }, []);
}

/** The chain clients; the screens that read the chain load the layer when they mount. */
export function useL1Clients() {
  const layer = useWalletLayerOnMount();
  const getUnifiedPublicClient = useCallback(
    (chainId?: number | string): PublicClient => {
      const client = layer?.publicClient(chainIdOf(chainId));
      if (!client) throw new Error(NO_PUBLIC_CLIENT);
      return client;
    },
    [layer],
  );
  const getUnifiedWalletClient = useCallback(async (chainId?: number | string): Promise<L1WalletClient> => {
    try {
      return await (await loadWalletLayer()).walletClient(chainIdOf(chainId));
    } catch {
      throw new Error(NO_WALLET_CLIENT);
    }
  }, []);
  const getUnifiedClients = useCallback(
    async (chainId?: number | string) => {
      const walletClient = await getUnifiedWalletClient(chainId);
      const client = useWalletLayerStore.getState().layer?.publicClient(chainIdOf(chainId));
      if (!client) throw new Error(NO_PUBLIC_CLIENT);
      return { publicClient: client, walletClient };
    },
    [getUnifiedWalletClient],
  );
  return { getUnifiedPublicClient, getUnifiedWalletClient, getUnifiedClients };
}

/** The wallet's network and its operations; reading it does not load the layer (the frame's menus use it). */
export function useWalletNetwork() {
  const { chainId, status } = useWalletAccount();
  const isConnected = status === 'connected';
  const { primaryWallet, logout } = useWalletKit();

  const switchNetwork = useCallback(async (target: number) => {
    await (await loadWalletLayer()).switchChain(target);
  }, []);

  const waitTx = useCallback(
    async (hash: `0x${string}`) => {
      if (!isConnected) throw new Error(NO_WALLET_CONNECTED);
      const client = (await loadWalletLayer()).publicClient(chainId);
      if (!client) throw new Error(NO_PUBLIC_CLIENT);
      const receipt = await client.waitForTransactionReceipt({ hash });
      return { status: receipt.status, transactionHash: receipt.transactionHash };
    },
    [isConnected, chainId],
  );

  const disconnect = useCallback(async () => {
    if (primaryWallet) {
      try {
        await logout();
        // A wallet of this key keeps a site's permission until it is revoked.
        if (!primaryWallet.connector.isEmbeddedWallet && primaryWallet.key === 'metamask') {
          const provider = await useWalletLayerStore.getState().layer?.provider();
          await provider?.request({ method: 'wallet_revokePermissions', params: [{ eth_accounts: {} }] });
        }
      } catch (error) {
        captureException(error, { context: 'kit_logout_failed' });
      }
    }
    try {
      // Without a running layer there is nothing to disconnect, unless a stored connection is being restored.
      const layer = useWalletLayerStore.getState().layer ?? (hasStoredWalletConnection() ? await loadWalletLayer() : null);
      await layer?.disconnect();
    } catch (error) {
      captureException(error, { context: 'wagmi_disconnect_failed' });
    }
  }, [primaryWallet, logout]);

  return { network: chainId, switch: switchNetwork, waitTx, disconnect };
}
