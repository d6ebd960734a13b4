// Making a new API key: the wallet signs the access text, its signature plus as much fresh
// randomness becomes the seed, and a signer instance of its own derives the key and its
// registration text. The page's signing client is left as it is: orders sent meanwhile are
// still signed with the page's key (registration hands the new key over once it is live).
import { useMutation } from '@tanstack/react-query';
import { useAppStore } from '../../core/store';
import { getSigningApiKeyIndex } from '../keys/apiKeySlot';
import { createSignerClient, createSignerClientRevealing, SIGNER_CHAIN_ID, type SignerClient } from '../keys/signerClient';
import { fetchNextNonce } from '../nonce/fetchNextNonce';
import { withDetachedSigner } from '../signer/detachedSigner';
import type { SignMessage } from '../builders/transfers';
import { accessMessage } from './accessMessage';
import { throwIfCanceled, type CancelRef } from './cancel';

/** The text of errors_generic_try_again. */
export const GENERIC_TRY_AGAIN = 'Something went wrong. Please try again later.';
const EMBEDDED_WALLET_PAUSE_MS = 1_000;

export interface CreatedApiKey extends SignerClient {
  seed: string;
  nonce: number;
  useL1: boolean;
  /** Only when asked for with `revealPrivateKey`. */
  privateKey?: string;
}

export interface CreateApiKeyArgs {
  accountIndex: number;
  apiKeyIndex: number;
  cancelRef?: CancelRef;
  useL1?: boolean;
  isEmbeddedWallet?: boolean;
  /** The API keys dialog shows the new private key once; no other caller asks for it. */
  revealPrivateKey?: boolean;
}

const sleep = (ms: number) => new Promise((resolve) => setTimeout(resolve, ms));

/** As many random hex characters as `length`, from the cryptographic random source. */
function randomHex(length: number): string {
  const bytes = new Uint8Array(Math.ceil(length / 2));
  crypto.getRandomValues(bytes);
  return Array.from(bytes, (b) => b.toString(16).padStart(2, '0'))
    .join('')
    .slice(0, length);
}

export async function createApiKey(args: CreateApiKeyArgs, signMessage: SignMessage): Promise<CreatedApiKey> {
  const { accountIndex, apiKeyIndex, cancelRef, useL1 = false } = args;
  if (args.isEmbeddedWallet) await sleep(EMBEDDED_WALLET_PAUSE_MS);
  const message = accessMessage();
  const signature = await signMessage(message);
  throwIfCanceled(cancelRef);
  if (!signature) throw new Error(GENERIC_TRY_AGAIN);
  if (apiKeyIndex === getSigningApiKeyIndex()) useAppStore.setState({ proof: { message, signature } });

  let nonce: number;
  try {
    nonce = await fetchNextNonce({ accountIndex, apiKeyIndex });
  } catch {
    throw new Error(GENERIC_TRY_AGAIN);
  }
  if (typeof crypto === 'undefined' || typeof crypto.getRandomValues !== 'function') throw new Error(GENERIC_TRY_AGAIN);
  const seed = signature + randomHex(signature.length);

  const clientArgs = { seed, chainId: SIGNER_CHAIN_ID, accountIndex, nonce, apiKeyIndex };
  return withDetachedSigner(async (run) => {
    if (args.revealPrivateKey) {
      const { client, privateKey } = await createSignerClientRevealing(clientArgs, run);
      return { ...client, seed, nonce, useL1, privateKey };
    }
    const client = await createSignerClient(clientArgs, run);
    return { ...client, seed, nonce, useL1 };
  });
}

/** @public */
export function useCreateApiKey(signMessage: SignMessage) {
  return useMutation({ mutationFn: (args: CreateApiKeyArgs) => createApiKey(args, signMessage) });
}
