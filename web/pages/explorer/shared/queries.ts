// The explorer's queries. The home and the block pages share one cache entry per block:
// the key holds the height as text, however the caller came by it.
import { keepPreviousData, useQuery } from '@tanstack/react-query';
import { explorerBatchesApi, explorerBlocksApi, explorerTotalApi } from '../../../api/explorer';
import { blockAnswer } from './answers';

const HOME_REFRESH_MS = 10_000;

export const blockQueryKey = (height: number | string) => ['block', String(height)] as const;
/** What every reader of a block's cache entry finds there. */
export const fetchBlock = async (height: number | undefined) => blockAnswer(await explorerBlocksApi.blocksBlockIdGet({ blockId: height }));
const batchQueryKey = (batchNumber: string) => ['batch', batchNumber] as const;

export function useRecentBatches() {
  return useQuery({ queryKey: ['recentBatches'], queryFn: () => explorerBatchesApi.batchesGet(), refetchInterval: HOME_REFRESH_MS });
}

export function useRecentBlocks() {
  return useQuery({ queryKey: ['recentBlocks'], queryFn: () => explorerBlocksApi.blocksGet(), refetchInterval: HOME_REFRESH_MS });
}

export function useTotals() {
  return useQuery({ queryKey: ['totals'], queryFn: () => explorerTotalApi.totalGet(), refetchInterval: HOME_REFRESH_MS });
}

/** The block at a recent height; the previous block stays shown while the next one loads. */
export function useRecentBlock(height: number | undefined) {
  return useQuery({
    queryKey: blockQueryKey(height ?? ''),
    queryFn: () => fetchBlock(height),
    enabled: height !== undefined,
    refetchInterval: HOME_REFRESH_MS,
    placeholderData: keepPreviousData,
  });
}

export function useBatch(batchNumber: string, enabled = true) {
  return useQuery({
    queryKey: batchQueryKey(batchNumber),
    enabled,
    // A number that is not one never reaches the service.
    queryFn: () =>
      /^\d{1,19}$/.test(batchNumber)
        ? explorerBatchesApi.batchesBatchIdGet({ batchId: Number(batchNumber) })
        : Promise.reject(new Error(`not a batch number: ${batchNumber}`)),
  });
}
