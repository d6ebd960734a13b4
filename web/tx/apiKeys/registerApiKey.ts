// Registering a key: by a wallet-signed key change on the rollup, or by the Ethereum
// contract's key change; then the exchange is polled until it shows the key at the slot.
// Only then, and only for the slot this page signs with, does the key become the page's
// signing client: until the exchange holds it, the page's own key signs what the page sends.
import { useMutation } from '@tanstack/react-query';
import { clearAuthTokenCache } from '../auth/authToken';
import { getSigningApiKeyIndex } from '../keys/apiKeySlot';
import { createSignerClient, SIGNER_CHAIN_ID } from '../keys/signerClient';
import { accountApi } from '../nonce/txApis';
import { reportError } from '../report/safeReport';
import { sendChangePubKey } from '../builders/pubKeyTxs';
import { FAILED_TO_SIGN_MESSAGE, type SignMessage } from '../builders/transfers';
import { withDetachedSigner } from '../signer/detachedSigner';
import { throwIfCanceled, type CancelRef } from './cancel';

const REGISTRATION_POLLS = 30;
export const REGISTRATION_POLL_MS = 2_000;
export const REGISTRATION_POLL_L1_MS = 10_000;
export const REGISTRATION_TIMEOUT = 'Timeout waiting for api key update';

/** The contract's changePubKey from the connected wallet; resolves once the wallet submitted it. */
export type ChangePubKeyOnL1 = (args: { accountIndex: number; apiKeyIndex: number; pubKey: `0x${string}` }) => Promise<unknown>;

export interface RegisterApiKeyArgs {
  accountIndex: number;
  apiKeyIndex: number;
  shouldRefreshKey?: boolean;
  /** The registration text (`body` of the created key). */
  message: string;
  nonce: number;
  pk: string;
  /** The key's seed (`seed` of the created key): it signs the key change. */
  seed: string;
  useL1?: boolean;
  cancelRef?: CancelRef;
}

export interface RegisterApiKeyDeps {
  signMessage: SignMessage;
  changePubKeyOnL1?: ChangePubKeyOnL1;
}

const sleep = (ms: number) => new Promise((resolve) => setTimeout(resolve, ms));

/** The key the exchange lists at (account, slot); a failed request counts as none. */
async function registeredKey(accountIndex: number, apiKeyIndex: number): Promise<string | undefined> {
  try {
    const { api_keys } = await accountApi().apikeys({ account_index: accountIndex, api_key_index: apiKeyIndex });
    return api_keys?.find((k) => k.api_key_index === apiKeyIndex)?.public_key;
  } catch {
    return undefined;
  }
}

const samePublicKey = (a: string | undefined, b: string) =>
  !!a && a.replace(/^0x/i, '').toLowerCase() === b.replace(/^0x/i, '').toLowerCase();

/** The key change signed by the new key itself, in a signer of its own. */
function sendKeyChange(args: RegisterApiKeyArgs, signature: string) {
  const { accountIndex, apiKeyIndex, nonce, seed, pk } = args;
  return withDetachedSigner(async (run) => {
    const client = await createSignerClient({ seed, chainId: SIGNER_CHAIN_ID, accountIndex, nonce, apiKeyIndex }, run);
    if (!samePublicKey(client.pk, pk)) throw new Error('the seed does not make the key being registered');
    return sendChangePubKey({ accountIndex, signature, nonce, apiKeyIndex, skipConfirmation: true }, run);
  });
}

/** A key the exchange now holds at the page's own slot signs the page's transactions from here on. */
async function takeOverPageSigning({ accountIndex, apiKeyIndex, seed }: RegisterApiKeyArgs): Promise<void> {
  if (apiKeyIndex !== getSigningApiKeyIndex()) return;
  await createSignerClient({ seed, chainId: SIGNER_CHAIN_ID, accountIndex, nonce: 0, apiKeyIndex });
  // A cached token was signed by the key this one replaces.
  clearAuthTokenCache();
}

/** Done when the exchange shows the key; a registration it never shows fails. */
export async function registerApiKey(args: RegisterApiKeyArgs, deps: RegisterApiKeyDeps): Promise<void> {
  const { accountIndex, apiKeyIndex, pk, cancelRef, useL1 = false } = args;
  if (!args.shouldRefreshKey && samePublicKey(await registeredKey(accountIndex, apiKeyIndex), pk)) return takeOverPageSigning(args);

  throwIfCanceled(cancelRef);

  if (useL1) {
    if (!deps.changePubKeyOnL1) throw new Error('no Ethereum wallet to change the key with');
    await deps.changePubKeyOnL1({ accountIndex, apiKeyIndex, pubKey: `0x${pk.replace(/^0x/i, '')}` });
  } else {
    const signature = await deps.signMessage(args.message);
    // A signature that arrives after the user cancelled is thrown away unsent.
    throwIfCanceled(cancelRef);
    if (!signature) throw new Error(FAILED_TO_SIGN_MESSAGE);
    await sendKeyChange(args, signature);
  }
  throwIfCanceled(cancelRef);

  const interval = useL1 ? REGISTRATION_POLL_L1_MS : REGISTRATION_POLL_MS;
  for (let waits = 0; ;) {
    throwIfCanceled(cancelRef);
    await sleep(interval);
    waits++;
    if (samePublicKey(await registeredKey(accountIndex, apiKeyIndex), pk)) return takeOverPageSigning(args);
    if (waits >= REGISTRATION_POLLS) break;
  }
  // The exchange never showed the key: a failure, so nothing stores it as registered.
  const error = new Error(REGISTRATION_TIMEOUT);
  reportError(error, { accountIndex, apiKeyIndex, useL1 });
  throw error;
}

/** @public */
export function useRegisterApiKey(deps: RegisterApiKeyDeps) {
  return useMutation({ mutationFn: (args: RegisterApiKeyArgs) => registerApiKey(args, deps) });
}
