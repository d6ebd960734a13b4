// The plain wallet layer (wagmi) under the whole client, and the wallet-proof context.
import { createContext, useContext, useEffect, type ReactNode } from 'react';
import { memberOf } from '../../core/memberOf';
import { WagmiProvider, useAccount, useConfig, type Config } from 'wagmi';
import { connect, disconnect, getAccount, reconnect } from 'wagmi/actions';
import { useAppStore } from '../../core/store';
import { setItem } from '../../core/storage/localStore';
import { EMBEDDED_WALLET_KEY, loginKitSettings } from '../../app/session/loginKit';
import { track } from '../../app/session/walletEvents';
import { useLoadedLoginKit, useReportBridgedAccount } from '../../app/session/walletKit';
import { LOCAL_GETH_CHAIN_ID } from '../../app/session/chains';
import { LAST_WALLET_KEY, recommendedWallets } from './gate/recommendedWallets';
import { installDevnetWalletIfEnabled } from './config/devnetWallet';
import { createWalletConfig } from './config/walletConfig';
import { walletSettings } from './settings';

let sharedConfig: Config | null = null;
let devnetReconnect: Promise<unknown> | null = null;

function walletConfig(): Config {
  if (sharedConfig) return sharedConfig;
  sharedConfig = createWalletConfig();
  // Devnet builds reconnect once their test wallet is announced; until then the session counts
  // as reconnecting, as it would while any wallet answers.
  if (walletSettings.isDevnet()) sharedConfig.setState((s) => ({ ...s, status: 'reconnecting' }));
  return sharedConfig;
}

/** The one wagmi configuration, once a devnet build's test wallet has been announced. */
async function prepareWalletConfig(): Promise<Config> {
  await installDevnetWalletIfEnabled().catch((error) => console.error('devnet wallet not installed', error));
  return walletConfig();
}

function connected(walletKey: string, method: 'wallet_added' | 'auth_success') {
  setItem(LAST_WALLET_KEY, walletKey);
  useAppStore.setState({ didJustConnect: true, showWalletOptions: false });
  track('CONNECT_WALLET_CONNECTED', { walletKey, method });
}

/**
 * Hands the login kit its settings and connects what it reports through wagmi: a browser wallet
 * picked in its list by that wallet's connector, the e-mail wallet by the kit's own connector.
 * A logout inside the kit drops wagmi's connection to the e-mail wallet.
 */
function LoginKitBridge() {
  const kit = useLoadedLoginKit();
  const config = useConfig();
  const { address, connector, status } = useAccount();
  const reportAccount = useReportBridgedAccount();
  useEffect(() => reportAccount({ address, connectorId: connector?.id, status }), [reportAccount, address, connector, status]);
  useEffect(() => {
    if (!kit) return;
    const connectorOf = (id: string) => {
      const connector = config.connectors.find((c) => c.id === id);
      if (!connector) throw new Error('This wallet is not available.');
      return connector;
    };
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
          await connect(config, { connector: connectorOf(rdns) });
          connected(key, 'wallet_added');
        },
        onAuthSuccess() {
          void connect(config, { connector: connectorOf(EMBEDDED_WALLET_KEY) })
            .then(() => connected(EMBEDDED_WALLET_KEY, 'auth_success'))
            .catch((error) => console.error('e-mail wallet not connected', error));
        },
      },
    );
    return kit.subscribe(() => {
      if (!kit.user() && getAccount(config).connector?.id === EMBEDDED_WALLET_KEY) void disconnect(config);
    });
  }, [kit, config]);
  return null;
}

/**
 * Without a wallet-login kit the plain wagmi configuration is used at once (no 5 s wait), from
 * the first render on: the page never waits for the wallet layer before it draws.
 */
export function WalletFallbackProvider({ children }: { children: ReactNode }) {
  const config = walletConfig();
  const devnet = walletSettings.isDevnet();
  useEffect(() => {
    if (devnet) devnetReconnect ??= prepareWalletConfig().then((c) => reconnect(c));
  }, [devnet]);
  return (
    <WagmiProvider config={config} reconnectOnMount={!devnet}>
      <LoginKitBridge />
      {children}
    </WagmiProvider>
  );
}

export interface WalletProof {
  method: 'eip191';
  message: string;
  signature: string;
}

interface WalletProofContext {
  /** False when no proof service is configured: features that need it say so. */
  available: boolean;
  l1Address: string;
  proof: WalletProof | null;
}

const ProofContext = createContext<WalletProofContext>({ available: false, l1Address: '', proof: null });

function toProof(value: unknown): WalletProof | null {
  const message = memberOf(value, 'message');
  const signature = memberOf(value, 'signature');
  return typeof message === 'string' && typeof signature === 'string' ? { method: 'eip191', message, signature } : null;
}

/** The wallet-proof service's context for the session's address (only when it is configured). */
export function WalletProofProvider({ children }: { children: ReactNode }) {
  const l1Address = useAppStore((s) => s.l1Address);
  const proof = useAppStore((s) => s.proof);
  const available = Boolean(walletSettings.proofServiceUrl() && walletSettings.proofClientId());
  return (
    <ProofContext.Provider value={{ available, l1Address, proof: available ? toProof(proof) : null }}>{children}</ProofContext.Provider>
  );
}
