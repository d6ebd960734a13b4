// The wallet layer itself, in a chunk of its own: the one wagmi configuration, the reconnect of a
// stored connection, the account and connector reports, and the login kit's bridge.
import type { Config } from 'wagmi';
import {
  connect,
  disconnect,
  getAccount,
  getConnectors,
  getPublicClient,
  getWalletClient,
  reconnect,
  signMessage,
  switchChain,
  watchAccount,
  watchConnectors,
} from 'wagmi/actions';
import { EMBEDDED_WALLET_KEY, loadLoginKit, loginKitSettings } from '../../app/session/loginKit';
import {
  publishWalletAccount,
  publishWalletConnectors,
  type L1WalletClient,
  type WalletConnector,
  type WalletLayer,
} from '../../app/session/walletLayer';
import { LOCAL_GETH_CHAIN_ID } from '../../app/session/chains';
import { installDevnetWalletIfEnabled } from './config/devnetWallet';
import { createWalletConfig } from './config/walletConfig';
import { recommendedWallets } from './gate/recommendedWallets';
import { walletConnected } from './gate/walletConnected';
import { walletSettings } from './settings';

const connectorById = (config: Config, id: string) => {
  const connector = config.connectors.find((c) => c.id === id);
  if (!connector) throw new Error('This wallet is not available.');
  return connector;
};

/**
 * Hands the login kit its settings and connects what it reports through wagmi: a browser wallet
 * picked in its list by that wallet's connector, the e-mail wallet by the kit's own connector.
 * A logout inside the kit drops wagmi's connection to the e-mail wallet.
 */
async function bridgeLoginKit(config: Config): Promise<void> {
  const kit = await loadLoginKit().catch((error: unknown) => {
    console.error('wallet-login kit not loaded', error);
    return null;
  });
  if (!kit) return;
  kit.configure(
    {
      environmentId: loginKitSettings.environmentId(),
      appName: 'Quorlin',
      recommendedWallets: () => recommendedWallets(),
      walletsShown: 6,
      chainId: Number(walletSettings.devnetWalletChainId()) || LOCAL_GETH_CHAIN_ID,
      showAccountDeletion: false,
      mobileExperience: 'redirect',
    },
    {
      async onWalletSelected({ key, rdns }) {
        await connect(config, { connector: connectorById(config, rdns) });
        walletConnected(key, 'wallet_added');
      },
      onAuthSuccess() {
        void connect(config, { connector: connectorById(config, EMBEDDED_WALLET_KEY) })
          .then(() => walletConnected(EMBEDDED_WALLET_KEY, 'auth_success'))
          .catch((error: unknown) => console.error('e-mail wallet not connected', error));
      },
    },
  );
  kit.subscribe(() => {
    if (!kit.user() && getAccount(config).connector?.id === EMBEDDED_WALLET_KEY) void disconnect(config);
  });
}

const chainOf = (chainId?: number) => (chainId === undefined ? undefined : { chainId });

export async function startWalletLayer(): Promise<WalletLayer> {
  // A devnet build's test wallet is announced before wagmi looks for wallets.
  await installDevnetWalletIfEnabled().catch((error: unknown) => console.error('devnet wallet not installed', error));
  const config = createWalletConfig();
  const reportAccount = () => {
    const { address, chainId, connector, status } = getAccount(config);
    publishWalletAccount({ address, chainId, connectorId: connector?.id, status });
  };
  const reportConnectors = () =>
    publishWalletConnectors(getConnectors(config).map(({ id, uid, name, icon, type }): WalletConnector => ({ id, uid, name, icon, type })));
  watchAccount(config, { onChange: reportAccount });
  watchConnectors(config, { onChange: reportConnectors });
  // The reconnect marks the session as reconnecting at once; it ends connected or signed out.
  const reconnected = reconnect(config).catch((error: unknown) => console.error('wallet not reconnected', error));
  reportAccount();
  reportConnectors();
  void reconnected.then(reportAccount);
  void bridgeLoginKit(config);

  return {
    async connect(connectorUid) {
      const connector = config.connectors.find((c) => c.uid === connectorUid);
      if (!connector) throw new Error('This wallet is not available.');
      await connect(config, { connector });
    },
    signMessage: (message) => signMessage(config, { message }),
    publicClient: (chainId) => getPublicClient(config, chainOf(chainId)),
    walletClient: async (chainId): Promise<L1WalletClient> => getWalletClient(config, chainOf(chainId)),
    async switchChain(chainId) {
      await switchChain(config, { chainId });
    },
    async disconnect() {
      await disconnect(config);
    },
    async provider() {
      return (await getAccount(config).connector?.getProvider()) as Awaited<ReturnType<WalletLayer['provider']>>;
    },
  };
}
