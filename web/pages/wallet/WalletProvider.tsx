// Where the wallet layer starts, and the wallet-proof context.
import { createContext, useEffect, type ReactNode } from 'react';
import { memberOf } from '../../core/memberOf';
import { useAppStore } from '../../core/store';
import { useAfterStartup } from '../../app/layout/loadWhen';
import { hasWalletSessionToRestore, loadWalletLayer } from '../../app/session/walletLayer';
import { walletSettings } from './settings';

// A stored connection, or a sign-in back from the login kit's page, is restored just after the
// first screen, well inside the 5 s the session waits for the wallet side before it counts as
// signed out.
const RESTORE_AFTER_MS = 1_000;

/**
 * The page never waits for the wallet layer before it draws: its children render at once, and the
 * layer (wagmi, and the login kit's bridge when the build has a kit) is loaded once the first
 * screen is up when there is a connection to restore, else when a wallet control first needs it.
 */
export function WalletFallbackProvider({ children }: { children: ReactNode }) {
  const afterFirstScreen = useAfterStartup(RESTORE_AFTER_MS);
  useEffect(() => {
    if (afterFirstScreen && hasWalletSessionToRestore())
      loadWalletLayer().catch((error: unknown) => console.error('wallet layer not loaded', error));
  }, [afterFirstScreen]);
  return children;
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
