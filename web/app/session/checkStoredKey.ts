// Whether this browser holds the current key of an account: the stored public key must be the
// one the exchange lists at the slot in use; then the signer gets the account's client.
import { captureException } from '../../core/errorReporting';
import { apiRegistry } from '../../core/init/apiRegistry';
import { isImpersonating } from '../../core/storage/accessors';
import {
  createSignerClient,
  getSigningApiKeyIndex,
  isAccountRegistered,
  loadSignerModule,
  setRegisteredCache,
  SIGNER_CHAIN_ID,
} from '../../tx';
import { findAccountKey } from './sessionKeys';

async function exchangeKey(accountIndex: number, slot: number): Promise<string | null> {
  try {
    const answer = await apiRegistry.accountApi.apikeys({ account_index: accountIndex, api_key_index: slot });
    return answer.api_keys.find((k) => k.api_key_index === slot)?.public_key ?? null;
  } catch {
    return null;
  }
}

export async function checkStoredKey(accountIndex: number, force = false): Promise<boolean> {
  try {
    if (!force && (isImpersonating() || isAccountRegistered(accountIndex) === true)) return true;
    if (!(await findAccountKey(accountIndex))) return false;
    const slot = getSigningApiKeyIndex();
    const serverKey = await exchangeKey(accountIndex, slot);
    // Of the keys at hand, the one the exchange lists: the newest registration.
    const entry = serverKey ? await findAccountKey(accountIndex, serverKey) : null;
    if (!entry) return false;
    await loadSignerModule();
    await createSignerClient({ seed: entry.seed, chainId: SIGNER_CHAIN_ID, accountIndex, nonce: 0, apiKeyIndex: slot });
    return true;
  } catch (error) {
    captureException(error);
    return false;
  }
}

const RECHECK_TRIES = 3;
const RECHECK_PAUSE_MS = 2_000;

/**
 * After a change of this device's key that did not finish, the exchange decides which key is
 * current: the forced check, asked again while it fails (a key read that failed once reads as
 * false), and its answer kept. False leaves the page asking to authenticate rather than signing
 * with a key the exchange may no longer hold.
 */
export async function recheckStoredKey(accountIndex: number, pauseMs = RECHECK_PAUSE_MS): Promise<boolean> {
  let registered = false;
  for (let attempt = 1; attempt <= RECHECK_TRIES; attempt++) {
    registered = await checkStoredKey(accountIndex, true);
    if (registered || attempt === RECHECK_TRIES) break;
    await new Promise((resolve) => setTimeout(resolve, pauseMs));
  }
  setRegisteredCache(accountIndex, registered);
  return registered;
}
