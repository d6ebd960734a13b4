// The module's signing client of an account: made from a seed, it signs every later
// transaction of that account until another client replaces it.
import { runSigner, type RunSigner, type SignerResult } from '../signer/signerCall';

export const SIGNER_CHAIN_ID = 304;

export interface SignerClient extends SignerResult {
  success: boolean;
  pubKeySuccess: boolean;
  /** Public key, hexadecimal without "0x". */
  pk: string;
  /** The wallet text that registers this key. */
  body: string;
}

export interface CreateSignerClientArgs {
  seed: string;
  chainId?: number;
  accountIndex: number;
  nonce: number;
  apiKeyIndex: number;
}

/** In the page's signer unless another is given (`withDetachedSigner`). */
export async function createSignerClient(
  { seed, accountIndex, nonce, apiKeyIndex }: CreateSignerClientArgs,
  run: RunSigner = runSigner,
): Promise<SignerClient> {
  const result = await run<SignerClient>('_createClient', seed, SIGNER_CHAIN_ID, accountIndex, nonce, apiKeyIndex);
  // The module keeps the private key inside; drop it should one ever come back.
  const { prv: _prv, ...client } = result;
  return client;
}

/**
 * The same, also handing back the new private key: only for the API keys dialog, which shows
 * it once for the user to copy. Nothing else asks the module for it.
 */
export async function createSignerClientRevealing(
  args: CreateSignerClientArgs,
  run: RunSigner = runSigner,
): Promise<{ client: SignerClient; privateKey: string }> {
  const client = await createSignerClient(args, run);
  const { prv } = await run<SignerResult & { prv?: string }>('_getApiKeyPrivateKey', args.accountIndex);
  return { client, privateKey: typeof prv === 'string' ? prv : '' };
}
