// The wagmi configuration of the plain wallet layer (no wallet-login kit in this build).
import type { Transport } from 'viem';
import { createConfig, createStorage, type Config } from 'wagmi';
import { injected, walletConnect } from 'wagmi/connectors';
import { detectEnvironment } from '../../../core/environment';
import { walletSettings } from '../settings';
import { WALLET_CHAINS } from './chains';
import { getChainTransports } from './rpcUrls';

export function createWalletConfig(): Config {
  const environment = detectEnvironment();
  const projectId = walletSettings.walletConnectProjectId();
  const connectors = [injected(), ...(projectId ? [walletConnect({ projectId, showQrModal: true })] : [])];
  return createConfig({
    chains: WALLET_CHAINS,
    connectors,
    multiInjectedProviderDiscovery: true,
    storage: createStorage({ storage: typeof window === 'undefined' ? undefined : window.localStorage }),
    transports: Object.fromEntries(WALLET_CHAINS.map((c) => [c.id, getChainTransports(c.id, environment)])) as Record<
      (typeof WALLET_CHAINS)[number]['id'],
      Transport
    >,
  });
}
