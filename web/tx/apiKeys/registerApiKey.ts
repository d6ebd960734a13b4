// Registering a key: by a wallet-signed key change on the rollup, or by the Ethereum
// contract's key change; then the exchange is polled until it shows the key at the slot.
import { useMutation } from '@tanstack/react-query';
import { accountApi } from '../nonce/txApis';
import { reportError } from '../report/safeReport';
import { sendChangePubKey } from '../builders/pubKeyTxs';
import { FAILED_TO_SIGN_MESSAGE, type SignMessage } from '../builders/transfers';
import { throwIfCanceled, type CancelRef } from './cancel';

export const REGISTRATION_POLLS = 30;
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

const samePublicKey = (a: string | undefined, b: string) => !!a && a.replace(/^0x/i, '').toLowerCase() === b.replace(/^0x/i, '').toLowerCase();

/** Done when the exchange shows the key; a registration it never shows fails. */
export async function registerApiKey(args: RegisterApiKeyArgs, deps: RegisterApiKeyDeps): Promise<void> {
  const { accountIndex, apiKeyIndex, pk, cancelRef, useL1 = false } = args;
  if (!args.shouldRefreshKey && samePublicKey(await registeredKey(accountIndex, apiKeyIndex), pk)) return;

  throwIfCanceled(cancelRef);

  if (useL1) {
    if (!deps.changePubKeyOnL1) throw new Error('no Ethereum wallet to change the key with');
    await deps.changePubKeyOnL1({ accountIndex, apiKeyIndex, pubKey: `0x${pk.replace(/^0x/i, '')}` });
  } else {
    const signature = await deps.signMessage(args.message);
    // A signature that arrives after the user cancelled is thrown away unsent.
    throwIfCanceled(cancelRef);
    if (!signature) throw new Error(FAILED_TO_SIGN_MESSAGE);
    await sendChangePubKey({ accountIndex, signature, nonce: args.nonce, apiKeyIndex, skipConfirmation: true });
  }
  throwIfCanceled(cancelRef);

  const interval = useL1 ? REGISTRATION_POLL_L1_MS : REGISTRATION_POLL_MS;
  for (let waits = 0; ; ) {
    throwIfCanceled(cancelRef);
    await sleep(interval);
    waits++;
    if (samePublicKey(await registeredKey(accountIndex, apiKeyIndex), pk)) return;
    if (waits >= REGISTRATION_POLLS) break;
  }
  // The exchange never showed the key: a failure, so nothing stores it as registered.
  const error = new Error(REGISTRATION_TIMEOUT);
  reportError(error, { accountIndex, apiKeyIndex, useL1 });
  throw error;
}

export function useRegisterApiKey(deps: RegisterApiKeyDeps) {
  return useMutation({ mutationFn: (args: RegisterApiKeyArgs) => registerApiKey(args, deps) });
}
