// Fast-bridge limits and the region check.
import { useQuery } from '@tanstack/react-query';
import { readErrorBody } from '../../api/runtime/errors';
import { geoApi } from '../../api/setup/clients';
import { apiRegistry } from '../../core/init/apiRegistry';
import { DEFAULT_FAST_BRIDGE_LIMIT, MIN_DEPOSIT_USD } from '../../core/constants/limits';
import type { FastbridgeInfoResponse } from '../../api/models';
import { useL1Address } from './accountQueries';
import { FAST_BRIDGE_REFRESH_MS, GEO_REFRESH_MS, GEO_RESTRICTED_CODE } from './queryRules';

export function fastBridgeLimits(answer: FastbridgeInfoResponse | undefined, forDeposit: boolean, minDepositLimit?: number) {
  const max = answer?.fast_bridge_limit;
  const maxDepositLimit = max !== undefined && Number.isFinite(max) ? max : DEFAULT_FAST_BRIDGE_LIMIT;
  const min = forDeposit && minDepositLimit !== undefined ? minDepositLimit : MIN_DEPOSIT_USD;
  return { minDepositLimit: min, maxDepositLimit, depositLimitReached: maxDepositLimit < min };
}

/** @public */
export function useFastBridgeInfo(forDeposit: boolean, options: { minDepositLimit?: number } = {}) {
  const address = useL1Address();
  const query = useQuery({
    queryKey: ['bridgeInfo'],
    queryFn: () => apiRegistry.bridgeApi.fastbridgeInfo(),
    enabled: Boolean(address),
    refetchInterval: FAST_BRIDGE_REFRESH_MS,
    refetchOnMount: true,
  });
  return fastBridgeLimits(query.data, forDeposit, options.minDepositLimit);
}

/** Only an explicit refusal with the region code counts; a network failure does not. */
export async function isGeoRestricted(check: () => Promise<unknown>): Promise<boolean> {
  try {
    await check();
    return false;
  } catch (error) {
    try {
      return (await readErrorBody(error)).code === GEO_RESTRICTED_CODE;
    } catch {
      return false;
    }
  }
}

export function useIsGeoRestricted() {
  return useQuery({
    queryKey: ['geoLocation'],
    queryFn: () => isGeoRestricted(() => geoApi.geoLocation()),
    refetchInterval: GEO_REFRESH_MS,
    staleTime: GEO_REFRESH_MS,
  });
}
