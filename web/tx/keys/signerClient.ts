// The module's signing client of an account: made from a seed, it signs every later
// transaction of that account until another client replaces it.
import { runSigner, type SignerResult } from '../signer/signerCall';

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

export async function createSignerClient({ seed, accountIndex, nonce, apiKeyIndex }: CreateSignerClientArgs): Promise<SignerClient> {
  const result = await runSigner<SignerClient>('_createClient', seed, SIGNER_CHAIN_ID, accountIndex, nonce, apiKeyIndex);
  // Nothing on the page needs the private key; keep it out of every object that lives on.
  const { prv: _prv, ...client } = result;
  return client as SignerClient;
}
