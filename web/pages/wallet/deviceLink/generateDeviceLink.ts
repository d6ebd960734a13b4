// Making a device link: register this session's key in the QR slot (the wallet signs the
// registration text), then pack the key into a token sealed with a fresh code.
import { ApiKeySlot } from '../../../trading/orderModel/accountEnums';
import { memberOf } from '../../../core/memberOf';
import { fetchNextNonce, getChangePubKeyTransaction, sendChangePubKey, waitForSigner } from '../../../tx';
import { findAccountKey } from '../../../app/session/sessionKeys';
import { generateDeviceLinkCode } from './deviceLinkCode';
import { makeDeviceLinkToken } from './deviceLinkToken';
import { buildDeviceLink } from './deviceLinkUrl';
import { makeDeviceLinkSalt } from './sealing';

export const NO_SESSION_KEY = 'This session has no API key to hand over';
export const STALE_SESSION_KEY = 'The key at hand is not the one this session signs with';

export interface DeviceLinkResult {
  body: string;
  pk: string;
  link: string;
  code: string;
}

export interface GenerateDeps {
  signMessage(message: string): Promise<string | null>;
  fetchNextNonce: typeof fetchNextNonce;
  getChangePubKeyTransaction: typeof getChangePubKeyTransaction;
  sendChangePubKey: typeof sendChangePubKey;
  waitForSigner: typeof waitForSigner;
  findAccountKey: typeof findAccountKey;
}

export const defaultGenerateDeps = (signMessage: GenerateDeps['signMessage']): GenerateDeps => ({
  signMessage,
  fetchNextNonce,
  getChangePubKeyTransaction,
  sendChangePubKey,
  waitForSigner,
  findAccountKey,
});

/**
 * null when there is nothing to do, the wallet refused to sign, or `signal` (the dialog's) was
 * aborted while the wallet was asked: a closed dialog registers nothing.
 */
export async function generateDeviceLink(
  p: { accountIndex: number; l1Address: string; origin: string; routeSymbol: string; forMobileApp: boolean; signal?: AbortSignal },
  deps: GenerateDeps,
): Promise<DeviceLinkResult | null> {
  if (!p.accountIndex) return null;
  // Checked first: without the key nothing can be handed over, so the wallet is not asked.
  if (!(await deps.findAccountKey(p.accountIndex))) throw new Error(NO_SESSION_KEY);
  const apiKeyIndex = ApiKeySlot.QR;
  const nonce = await deps.fetchNextNonce({ accountIndex: p.accountIndex, apiKeyIndex });
  const { body, pk } = await deps.getChangePubKeyTransaction({ accountIndex: p.accountIndex, nonce, apiKeyIndex });
  // The phone gets the seed of the very key registered in the QR slot, never an older one.
  const handed = await deps.findAccountKey(p.accountIndex, pk);
  if (!handed) throw new Error(STALE_SESSION_KEY);
  const signature = await deps.signMessage(body);
  if (!signature || p.signal?.aborted) return null;
  await deps.waitForSigner();
  await deps.sendChangePubKey({ accountIndex: p.accountIndex, signature, nonce, apiKeyIndex });

  const code = generateDeviceLinkCode();
  const salt = await makeDeviceLinkSalt(body);
  const token = await makeDeviceLinkToken({
    l1Address: p.l1Address,
    accountIndex: p.accountIndex,
    seed: handed.seed,
    pk: handed.pk,
    code,
    salt,
  });
  return { body, pk, code, link: buildDeviceLink(p.origin, p.routeSymbol, token, p.forMobileApp) };
}

/** Failures that stay silent: the wallet's refusal and the exchange's "fail to l1 signature". */
export function isSilentDeviceLinkFailure(error: unknown): boolean {
  const code = memberOf(error, 'code');
  const message = memberOf(error, 'message');
  if (code === 4001 || code === 21504) return true;
  return typeof message === 'string' && /user rejected/i.test(message);
}
