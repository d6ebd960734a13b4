// The main contract's operations bound to the session: the connected wallet, the current account
// and the wallet layer's clients. Apart from the read hooks, so the contract's interface loads
// with the dialogs that call it rather than at start.
import { useMemo } from 'react';
import { selectAssetMetas } from '../../../core/selectors';
import { useAppStore } from '../../../core/store';
import { useL1Clients, useWalletNetwork } from '../../session/walletHooks';
import { receiptTimeoutText, RECEIPT_LIMIT_MS, withinLimit } from './boundedWait';
import { useL1ContractAddresses } from './useL1ContractAddresses';
import { l1ChainIdOf } from './l1Addresses';
import { createL1Funds, type L1WalletClient } from './l1Funds';

type Hex = `0x${string}`;

export function useL1Funds() {
  const addresses = useL1ContractAddresses();
  const wallet = useAppStore((s) => s.l1Address) as Hex | '';
  const accountIndex = useAppStore((s) => s.accountIndex);
  const assets = useAppStore(selectAssetMetas);
  const { getUnifiedClients, getUnifiedPublicClient } = useL1Clients();
  const { waitTx } = useWalletNetwork();
  return useMemo(
    () =>
      createL1Funds({
        addresses,
        wallet: wallet || undefined,
        accountIndex: accountIndex > 0 ? accountIndex : null,
        assets,
        getClients: async (chainId) => {
          const { publicClient, walletClient } = await getUnifiedClients(chainId);
          return { publicClient, walletClient: walletClient };
        },
        readClient: () => getUnifiedPublicClient(l1ChainIdOf(addresses)),
        waitTx: (hash) => withinLimit(waitTx(hash), RECEIPT_LIMIT_MS, receiptTimeoutText(hash)),
      }),
    [addresses, wallet, accountIndex, assets, getUnifiedClients, getUnifiedPublicClient, waitTx],
  );
}
