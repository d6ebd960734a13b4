// The layer-1 reads bound to the session: the contract addresses, the connected wallet's token,
// the transfer fee and the withdrawal delay. The main contract's operations are in useL1Funds.
import { useQuery } from '@tanstack/react-query';
import { useMemo } from 'react';
import type { Account, Chain, PublicClient, Transport, WalletClient } from 'viem';
import { apiRegistry } from '../../../core/init/apiRegistry';
import { useAppStore } from '../../../core/store';
import { useL1Clients, useWalletNetwork } from '../../session/walletHooks';
import { useAccountExists } from '../../session/useAccountExistence';
import { fromBaseUnits, toBaseUnits } from './amounts';
import { erc20Abi } from './erc20Abi';

type Hex = `0x${string}`;

/** The connected wallet's token operations (USDC when no token is given). */
export function useErc20Token(tokenAddress: Hex | undefined, decimals = 6) {
  const { getUnifiedClients } = useL1Clients();
  const { network } = useWalletNetwork();
  return useMemo(() => {
    const clients = async () => {
      if (!tokenAddress) throw new Error('No Token address provided');
      const { publicClient, walletClient } = await getUnifiedClients(network);
      return { publicClient: publicClient, walletClient: walletClient };
    };
    const balanceOf = async (publicClient: PublicClient, owner: Hex) =>
      publicClient.readContract({ address: tokenAddress!, abi: erc20Abi, functionName: 'balanceOf', args: [owner] });
    return {
      async send({ to, amount }: { to: Hex; amount: string }): Promise<Hex> {
        const { publicClient, walletClient } = await clients();
        const units = toBaseUnits(amount, decimals);
        if ((await balanceOf(publicClient, walletClient.account.address)) < units) throw new Error('Insufficient Token balance');
        const { request } = await publicClient.simulateContract({
          address: tokenAddress!,
          abi: erc20Abi,
          functionName: 'transfer',
          args: [to, units],
          account: walletClient.account,
        });
        return walletClient.writeContract(request);
      },
      async getBalance(l1Decimals = 6, cut = 6): Promise<string> {
        const { publicClient, walletClient } = await clients();
        return fromBaseUnits(await balanceOf(publicClient, walletClient.account.address), l1Decimals, cut);
      },
      async getNativeBalance(l1Decimals = 18, cut = 8): Promise<string> {
        const { publicClient, walletClient } = await clients();
        return fromBaseUnits(await publicClient.getBalance({ address: walletClient.account.address }), l1Decimals, cut);
      },
      async isContractAddress(): Promise<boolean> {
        try {
          const { publicClient, walletClient } = await clients();
          const code = await publicClient.getCode({ address: walletClient.account.address });
          return Boolean(code && code !== '0x');
        } catch (error) {
          console.error('Error checking if address is contract:', error);
          return false;
        }
      },
    };
  }, [tokenAddress, decimals, getUnifiedClients, network]);
}

/** The fee of an account-to-account transfer, in 1e-6 USDC. */
export function useTransferFee(toAccountIndex: number | undefined) {
  const accountIndex = useAppStore((s) => s.accountIndex);
  const exists = useAccountExists();
  return useQuery({
    queryKey: ['transferFee', accountIndex, toAccountIndex],
    queryFn: async () => {
      const answer = await apiRegistry.infoApi.transferFeeInfo({ account_index: accountIndex, to_account_index: toAccountIndex });
      return answer.transfer_fee_usdc ?? 0;
    },
    refetchInterval: 300_000,
    refetchOnWindowFocus: true,
    enabled: accountIndex > 0 && exists && toAccountIndex !== undefined,
  });
}

const WITHDRAWAL_DELAY_BEFORE_ANSWER_S = 7_200;

export function useWithdrawalDelay(): number {
  const { data } = useQuery({
    queryKey: ['withdrawal-delay'],
    queryFn: async () => (await apiRegistry.infoApi.withdrawalDelay()).seconds,
    refetchInterval: 300_000,
  });
  return data ?? WITHDRAWAL_DELAY_BEFORE_ANSWER_S;
}
