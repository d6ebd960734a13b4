// The wallet operations the client uses. The login kit connects through wagmi, so signing, clients
// and network are wagmi's in either case; connecting and logging out go through the kit when it loaded.
import { useCallback } from 'react';
import type { Chain, PublicClient, Transport, WalletClient, Account } from 'viem';
import { useAccount, useConfig, useDisconnect as useWagmiDisconnect, useSignMessage as useWagmiSignMessage, useSwitchChain } from 'wagmi';
import { getPublicClient, getWalletClient } from 'wagmi/actions';
import { captureException } from '../../core/errorReporting';
import { useAppStore } from '../../core/store';
import { isWalletRefusal } from './walletRefusal';
import { useLoadedLoginKit, useWalletKit } from './walletKit';

const NO_PUBLIC_CLIENT = 'No public client available';
const NO_WALLET_CLIENT = 'No wallet client available';
const NO_WALLET_CONNECTED = 'No wallet connected';

/** Opens the login kit's sign-in widget once the kit has loaded, else the plain wallet list. */
export function useConnectWallet() {
  const kit = useLoadedLoginKit();
  const connectWallet = useCallback(() => (kit ? kit.openSignIn() : useAppStore.setState({ showWalletOptions: true })), [kit]);
  return { connectWallet };
}

/** Text -> the wallet's signature, or null when the wallet refused. Other failures throw. */
export function useSignMessage(): (message: string) => Promise<string | null> {
  const { signMessageAsync } = useWagmiSignMessage();
  return useCallback(
    async (message: string) => {
      try {
        return await signMessageAsync({ message });
      } catch (error) {
        if (isWalletRefusal(error)) return null;
        throw error;
      }
    },
    [signMessageAsync],
  );
}

export function useL1Clients() {
  const config = useConfig();
  const getUnifiedPublicClient = useCallback(
    (chainId?: number | string): PublicClient => {
      const client = getPublicClient(config, chainId === undefined ? undefined : { chainId: Number(chainId) });
      if (!client) throw new Error(NO_PUBLIC_CLIENT);
      return client;
    },
    [config],
  );
  const getUnifiedWalletClient = useCallback(
    async (chainId?: number | string): Promise<WalletClient<Transport, Chain, Account>> => {
      try {
        return await getWalletClient(config, chainId === undefined ? undefined : { chainId: Number(chainId) });
      } catch {
        throw new Error(NO_WALLET_CLIENT);
      }
    },
    [config],
  );
  const getUnifiedClients = useCallback(
    async (chainId?: number | string) => ({
      publicClient: getUnifiedPublicClient(chainId),
      walletClient: await getUnifiedWalletClient(chainId),
    }),
    [getUnifiedPublicClient, getUnifiedWalletClient],
  );
  return { getUnifiedPublicClient, getUnifiedWalletClient, getUnifiedClients };
}

export function useWalletNetwork() {
  const { chainId, isConnected, connector } = useAccount();
  const { primaryWallet, logout } = useWalletKit();
  const { switchChainAsync } = useSwitchChain();
  const { disconnectAsync } = useWagmiDisconnect();
  const { getUnifiedPublicClient } = useL1Clients();

  const switchNetwork = useCallback(
    async (target: number) => {
      if (!switchChainAsync) throw new Error('Network switching not supported');
      await switchChainAsync({ chainId: target });
    },
    [switchChainAsync],
  );

  const waitTx = useCallback(
    async (hash: `0x${string}`) => {
      if (!isConnected) throw new Error(NO_WALLET_CONNECTED);
      const receipt = await getUnifiedPublicClient(chainId).waitForTransactionReceipt({ hash });
      return { status: receipt.status, transactionHash: receipt.transactionHash };
    },
    [isConnected, chainId, getUnifiedPublicClient],
  );

  const disconnect = useCallback(async () => {
    if (primaryWallet) {
      try {
        await logout();
        // A wallet of this key keeps a site's permission until it is revoked.
        if (!primaryWallet.connector.isEmbeddedWallet && primaryWallet.key === 'metamask') {
          const provider = (await connector?.getProvider()) as
            { request(a: { method: string; params: unknown[] }): Promise<unknown> } | undefined;
          await provider?.request({ method: 'wallet_revokePermissions', params: [{ eth_accounts: {} }] });
        }
      } catch (error) {
        captureException(error, { context: 'kit_logout_failed' });
      }
    }
    try {
      await disconnectAsync();
    } catch (error) {
      captureException(error, { context: 'wagmi_disconnect_failed' });
    }
  }, [disconnectAsync, primaryWallet, logout, connector]);

  return { network: chainId, switch: switchNetwork, waitTx, disconnect };
}
