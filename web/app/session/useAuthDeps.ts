// The authenticate run's collaborators, bound to the connected wallet.
import { useMemo } from 'react';
import { captureException } from '../../core/errorReporting';
import { contractChangePubKey, createApiKey, registerApiKey, type ChangePubKeyOnL1 } from '../../tx';
import { track } from './walletEvents';
import { walletServices } from './walletServices';
import { useL1Clients, useSignMessage } from './walletHooks';
import { accountHasNoOtherKey, switchToUnifiedWith, type AuthDeps } from './authFlow';

export function useAuthDeps(): AuthDeps {
  const signMessage = useSignMessage();
  const { getUnifiedWalletClient } = useL1Clients();
  return useMemo(() => {
    const changePubKeyOnL1: ChangePubKeyOnL1 = async (args) => {
      const contract = await walletServices.rollupContractAddress();
      if (!contract) throw new Error('The rollup contract address is not known');
      return contractChangePubKey(await getUnifiedWalletClient(), contract)(args);
    };
    return {
      createApiKey: (args) => createApiKey(args, signMessage),
      registerApiKey: (args) => registerApiKey(args, { signMessage, changePubKeyOnL1 }),
      isNewAccount: accountHasNoOtherKey,
      switchToUnified: switchToUnifiedWith(walletServices.switchTradingModeInitially),
      report: (error) => captureException(error),
      track,
    };
  }, [signMessage, getUnifiedWalletClient]);
}
