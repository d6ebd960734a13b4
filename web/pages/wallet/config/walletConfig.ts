// The wagmi configuration of the wallet layer, under the login kit when the build has one.
import type { Transport } from 'viem';
import { createConfig, createStorage, type Config } from 'wagmi';
import { injected, walletConnect } from 'wagmi/connectors';
import { detectEnvironment } from '../../../core/environment';
import { EMBEDDED_WALLET_KEY, embeddedWalletProvider, hasLoginKit } from '../../../app/session/loginKit';
import { WALLET_STORAGE_KEY } from '../../../app/session/walletLayer';
import { walletSettings } from '../settings';
import { WALLET_CHAINS } from '../../../app/session/chains';
import { getChainTransports } from '../../../app/session/rpcUrls';

export function createWalletConfig(): Config {
  const environment = detectEnvironment();
  const projectId = walletSettings.walletConnectProjectId();
  // The login kit's e-mail wallet reaches wagmi as one more injected connector (the kit's bridge).
  const kitBridge = hasLoginKit()
    ? // wagmi's injected target wants a browser provider; the embedded wallet speaks its protocol.
      [injected({ target: { id: EMBEDDED_WALLET_KEY, name: 'E-mail wallet', provider: embeddedWalletProvider as never } })]
    : [];
  const connectors = [injected(), ...kitBridge, ...(projectId ? [walletConnect({ projectId, showQrModal: true })] : [])];
  return createConfig({
    chains: WALLET_CHAINS,
    connectors,
    multiInjectedProviderDiscovery: true,
    storage: createStorage({ key: WALLET_STORAGE_KEY, storage: typeof window === 'undefined' ? undefined : window.localStorage }),
    transports: Object.fromEntries(WALLET_CHAINS.map((c) => [c.id, getChainTransports(c.id, environment)])) as Record<
      (typeof WALLET_CHAINS)[number]['id'],
      Transport
    >,
  });
}
