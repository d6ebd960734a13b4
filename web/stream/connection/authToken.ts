// Where the stream gets authentication tokens; transaction submission fills the seam once it lands.
import { authTokenProvider, type AuthToken } from '../../api/setup/authTokenProvider';
import { readAuthToken } from '../../core/storage/accessors';

export type StreamAuthTokenProvider = (accountIndex: number) => Promise<string | null>;
export type SignerWaiter = () => Promise<unknown>;

let provider: StreamAuthTokenProvider | null = null;
let signerWaiter: SignerWaiter = () => Promise.resolve();

/** Replaces the default, which asks the REST client's token provider. */
export function setStreamAuthTokenProvider(next: StreamAuthTokenProvider | null) {
  provider = next;
}
export function setStreamSignerWaiter(next: SignerWaiter | null) {
  signerWaiter = next ?? (() => Promise.resolve());
}

/** Never fails: yields nothing when no token can be had. An impersonation token is used as it stands. */
export async function getAuthToken(accountIndex: number): Promise<AuthToken | null> {
  // No account, no token: not even an impersonation token goes out without one.
  if (!accountIndex) return null;
  const impersonation = readAuthToken();
  if (impersonation) return { token: impersonation };
  try {
    const token = provider ? await provider(accountIndex) : ((await authTokenProvider().getAuthToken(accountIndex))?.token ?? null);
    return token ? { token } : null;
  } catch {
    return null;
  }
}

/** Impersonation does not wait for the signer. */
export const waitForSigner: SignerWaiter = () => (readAuthToken() ? Promise.resolve() : signerWaiter());
