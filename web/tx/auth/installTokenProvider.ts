// Hands the token cache to the REST client and the stream; start-up calls this once.
import { setAuthTokenProvider } from '../../api/setup/authTokenProvider';
import { setStreamSignerWaiter } from '../../stream/connection/authToken';
import { getSigningApiKeyIndex } from '../keys/apiKeySlot';
import { waitForSigner } from '../signer/signerModule';
import { clearAuthTokenCache, getAuthToken } from './authToken';

export function installTxTokenProvider(): void {
  setAuthTokenProvider({ getAuthToken, clearAuthTokenCache, getSigningApiKeyIndex: () => getSigningApiKeyIndex() });
  // The stream asks the REST client's provider for tokens; it only needs to know when to ask.
  setStreamSignerWaiter(waitForSigner);
}
