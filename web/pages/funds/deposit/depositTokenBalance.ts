// The deposit dialog's balance of the chosen token in the connected wallet (it reads the chain, so
// it stays out of the deposit status the first screen follows).
import { useQuery } from '@tanstack/react-query';
import { useAppStore } from '../../../core/store';
import type { DepositChain } from '../../../core/constants';
import { useErc20Token } from '../../../app/funds/contracts/hooks';
import type { DepositToken } from './depositFlowStore';
import { tokenAddressOn, useL1ChainId } from './depositHooks';

export function useDepositTokenBalance(network: DepositChain | undefined, token: DepositToken | undefined) {
  const wallet = useAppStore((s) => s.l1Address);
  const l1ChainId = useL1ChainId();
  const erc20 = useErc20Token(tokenAddressOn(network, token, l1ChainId));
  return useQuery({
    queryKey: ['tokenBalance', network?.chainId, token?.name, wallet],
    queryFn: () =>
      token!.isNative
        ? erc20.getNativeBalance(token!.asset.l1_decimals ?? 18, token!.asset.decimals ?? 8)
        : erc20.getBalance(token!.asset.l1_decimals, token!.asset.decimals),
    enabled: Boolean(network && token && wallet),
    refetchOnWindowFocus: true,
  });
}
