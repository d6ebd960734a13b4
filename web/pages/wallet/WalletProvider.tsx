// The plain wallet layer (wagmi) under the whole client, and the wallet-proof context.
import { createContext, useContext, useEffect, useState, type ReactNode } from 'react';
import { WagmiProvider, type Config } from 'wagmi';
import { useAppStore } from '../../core/store';
import { installDevnetWalletIfEnabled } from './config/devnetWallet';
import { createWalletConfig } from './config/walletConfig';
import { walletSettings } from './settings';

let sharedConfig: Config | null = null;

/** The one wagmi configuration; devnet builds announce their test wallet before it exists. */
export async function prepareWalletConfig(): Promise<Config> {
  await installDevnetWalletIfEnabled().catch((error) => console.error('devnet wallet not installed', error));
  sharedConfig ??= createWalletConfig();
  return sharedConfig;
}

export const getWalletConfig = (): Config | null => sharedConfig;

/**
 * Without a wallet-login kit the plain wagmi configuration is used at once (no 5 s wait).
 * Children render once the configuration exists, a moment after the first paint.
 */
export function WalletFallbackProvider({ children }: { children: ReactNode }) {
  // Release builds have nothing to wait for: the configuration exists from the first render.
  const [config, setConfig] = useState<Config | null>(() => sharedConfig ?? (walletSettings.isDevnet() ? null : (sharedConfig = createWalletConfig())));
  useEffect(() => {
    if (!config) void prepareWalletConfig().then(setConfig);
  }, [config]);
  if (!config) return null;
  return (
    <WagmiProvider config={config} reconnectOnMount>
      {children}
    </WagmiProvider>
  );
}

export interface WalletProof {
  method: 'eip191';
  message: string;
  signature: string;
}

export interface WalletProofContext {
  /** False when no proof service is configured: features that need it say so. */
  available: boolean;
  l1Address: string;
  proof: WalletProof | null;
}

const ProofContext = createContext<WalletProofContext>({ available: false, l1Address: '', proof: null });
export const useWalletProof = (): WalletProofContext => useContext(ProofContext);

function toProof(value: unknown): WalletProof | null {
  const p = value as { message?: unknown; signature?: unknown } | null;
  return p && typeof p.message === 'string' && typeof p.signature === 'string'
    ? { method: 'eip191', message: p.message, signature: p.signature }
    : null;
}

/** The wallet-proof service's context for the session's address (only when it is configured). */
export function WalletProofProvider({ children }: { children: ReactNode }) {
  const l1Address = useAppStore((s) => s.l1Address);
  const proof = useAppStore((s) => s.proof);
  const available = Boolean(walletSettings.proofServiceUrl() && walletSettings.proofClientId());
  return <ProofContext.Provider value={{ available, l1Address, proof: available ? toProof(proof) : null }}>{children}</ProofContext.Provider>;
}
