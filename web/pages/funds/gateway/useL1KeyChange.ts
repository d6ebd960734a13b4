// The console's key change: a new key made from a wallet signature and registered through the
// main contract (simulated first), then recorded like any sign-in. The exchange is polled a
// bounded number of times for the key, so the run always ends in success or a failure text.
import { useCallback } from 'react';
import { usePreference } from '../../../core/preferences';
import { useAppStore } from '../../../core/store';
import { getSigningApiKeyIndex, registerApiKey } from '../../../tx';
import { authenticate } from '../../../app/session/authFlow';
import { useAuthDeps } from '../../../app/session/useAuthDeps';
import type { L1Funds } from '../../../app/funds/contracts/l1Funds';

const NO_ACCOUNT_INDEX = 'Account index not found. Please ensure you are logged in.';

export function useL1KeyChange(funds: L1Funds): () => Promise<string> {
  const auth = useAuthDeps();
  const accountIndex = useAppStore((s) => s.accountIndex);
  const l1Address = useAppStore((s) => s.l1Address);
  const [rememberMe] = usePreference('shouldRememberMe');
  return useCallback(async () => {
    if (!(accountIndex > 0)) throw new Error(NO_ACCOUNT_INDEX);
    await authenticate(
      {
        accountIndex,
        l1Address,
        apiKeyIndex: getSigningApiKeyIndex(),
        useL1: true,
        isEmbeddedWallet: false,
        rememberMe,
        cancel: { create: { current: false }, register: { current: false } },
      },
      {
        ...auth,
        registerApiKey: (args) => registerApiKey(args, { signMessage: async () => null, changePubKeyOnL1: (p) => funds.changePubKey(p) }),
        // An existing account changing its key: its trading mode is left as it is.
        isNewAccount: async () => false,
      },
    );
    return 'Success';
  }, [auth, accountIndex, l1Address, rememberMe, funds]);
}
