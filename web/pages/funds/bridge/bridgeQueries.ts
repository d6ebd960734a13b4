// The bridge list, the next-bridge speed and the intent request, as the deposit dialog reads them.
import { useMutation, useQuery, useQueryClient } from '@tanstack/react-query';
import { useCallback } from 'react';
import { useAppStore } from '../../../core/store';
import { useDepositFlowStore } from '../deposit/depositFlowStore';
import { latestBridges, toMicroUsdc } from './bridgeRecords';
import { createIntentAddress, fetchBridges, fetchNextBridgeFast, retryIntent } from './bridgeService';

const OPEN_REFRESH_MS = 5_000;
const CLOSED_REFRESH_MS = 60_000;
const SPEED_REFRESH_MS = 10_000;

const LATEST_BRIDGES_KEY = 'latestBridges';

export function useLatestBridges() {
  const wallet = useAppStore((s) => s.l1Address);
  const open = useDepositFlowStore((s) => s.isModalOpen);
  return useQuery({
    queryKey: [LATEST_BRIDGES_KEY, wallet],
    queryFn: () => fetchBridges(wallet),
    select: latestBridges,
    enabled: Boolean(wallet),
    refetchInterval: open ? OPEN_REFRESH_MS : CLOSED_REFRESH_MS,
  });
}

export function useNextBridgeFast() {
  const wallet = useAppStore((s) => s.l1Address);
  const open = useDepositFlowStore((s) => s.isModalOpen);
  return useQuery({
    queryKey: ['nextBridgeFast', wallet],
    queryFn: () => fetchNextBridgeFast(wallet),
    enabled: Boolean(wallet),
    refetchInterval: open ? SPEED_REFRESH_MS : false,
  });
}

export function useRefetchBridges() {
  const queryClient = useQueryClient();
  return useCallback(() => queryClient.refetchQueries({ queryKey: [LATEST_BRIDGES_KEY] }), [queryClient]);
}

export interface IntentVariables {
  from: string;
  /** Decimal USDC; none for an external deposit. */
  amount?: string;
  chainId: number;
  useExternalWallet: boolean;
}

/** The intent request gives the intent address; a 503 is tried again three times. */
export const intentMutationOptions = {
  mutationFn: (p: IntentVariables) =>
    createIntentAddress({ from: p.from, amount: toMicroUsdc(p.amount), chainId: p.chainId, useExternalWallet: p.useExternalWallet }),
  retry: retryIntent,
};

export const useIntentMutation = () => useMutation(intentMutationOptions);
