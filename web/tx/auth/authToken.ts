// The one cached authentication token that private REST calls and the stream carry.
import { readAuthToken } from '../../core/storage/accessors';
import { getSigningApiKeyIndex } from '../keys/apiKeySlot';
import { reportError } from '../report/safeReport';
import { runSigner, type SignerResult } from '../signer/signerCall';
import { signerUsable, waitForSigner } from '../signer/signerModule';
import { isAccountRegistered } from './registration';

export interface AuthTokenObject extends SignerResult {
  accountIndex: number;
  /** Unix seconds. */
  deadline: number;
  apiKeyIndex: number;
  signature: string;
  token: string;
}

const TOKEN_LIFETIME_S = 3600;
/** A cached token is replaced once fewer than this many milliseconds of its life remain. */
const RENEW_BEFORE_MS = 600_000;

let cached: AuthTokenObject | undefined;

export async function createAuthToken({ accountIndex }: { accountIndex: number }): Promise<AuthTokenObject> {
  const slot = getSigningApiKeyIndex();
  await waitForSigner();
  return runSigner<AuthTokenObject>('_createAuthToken', accountIndex, slot);
}

/** Never fails: nothing when there is no account, it is not registered, or no token can be made. */
export async function getAuthToken(accountIndex: number | null | undefined): Promise<AuthTokenObject | undefined> {
  if (!accountIndex) return undefined;
  const handedOver = readAuthToken();
  if (handedOver) {
    return { accountIndex, deadline: Math.floor(Date.now() / 1000) + TOKEN_LIFETIME_S, apiKeyIndex: 0, signature: '', token: handedOver };
  }
  if (isAccountRegistered(accountIndex) !== true) return undefined;
  const stale = !cached || cached.accountIndex !== accountIndex || cached.deadline * 1000 - Date.now() < RENEW_BEFORE_MS;
  if (stale) {
    if (!signerUsable()) {
      console.error('Wasm is not loaded for creating auth token');
      return undefined;
    }
    try {
      cached = await createAuthToken({ accountIndex });
    } catch (error) {
      reportError(error, { error: 'create_auth_token_error' });
      return undefined;
    }
  }
  return cached;
}

export function clearAuthTokenCache(): void {
  cached = undefined;
}
