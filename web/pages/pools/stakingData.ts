// The staking pool's record, its live QRN balance and shares, and the account's QRN.
import { useQuery } from '@tanstack/react-query';
import { apiRegistry } from '../../core/init/apiRegistry';
import { selectAvailableBalanceToTransfer } from '../../core/selectors/accountFigures';
import { selectSystemConfig } from '../../core/selectors/marketSelectors';
import { selectAssetBalance } from '../../core/selectors/accountSelectors';
import { useAppStore } from '../../core/store/appStore';
import type { Account, Asset } from '../../api/models';
import { retryExceptCodes, toCodedError } from '../../stream/queries/queryRules';
import { QRN_ASSET_ID } from '../../trading/referenceData/constants';

export { useStakingPoolMetadata } from '../../stream/queries/poolQueries';

export const MIN_STAKE_AMOUNT = 2;
export const MIN_UNSTAKE_AMOUNT = 2;

export function useStakingPoolIndex(): number | null {
  const index = useAppStore((s) => selectSystemConfig(s).staking_pool_index);
  return index === undefined || index === null ? null : index;
}

export function useStakingPool(pool: number | null) {
  const params = { by: 'index', value: String(pool) };
  return useQuery({
    queryKey: ['stakingPools', params],
    queryFn: async () => {
      const response = await apiRegistry.accountApi.account(params);
      return response.accounts[0] ?? null;
    },
    enabled: pool !== null,
    refetchInterval: 5_000,
    retry: retryExceptCodes([21102, 29404]),
  });
}

const qrnOf = (assets: readonly Asset[] | undefined) => assets?.find((a) => a.asset_id === QRN_ASSET_ID)?.balance ?? NaN;

/** Total staked QRN and shares: the live channel's over the record's. */
export function useStakePool(pool: number | null, record: Account | null | undefined) {
  const liveBalance = useAppStore((s) => (pool === null ? undefined : s.accounts[pool]?.assetBalances?.[String(QRN_ASSET_ID)]?.balance));
  const liveShares = useAppStore((s) => (pool === null ? undefined : s.accounts[pool]?.poolInfo?.total_shares));
  const staked = liveBalance ?? qrnOf(record?.assets);
  const totalShares = liveShares ?? record?.pool_info?.total_shares ?? NaN;
  const price = staked > 0 && totalShares > 0 ? staked / totalShares : null;
  const status = record?.pool_info?.status ?? 0;
  return { staked: Number.isFinite(staked) ? staked : null, totalShares, price, status };
}

/** The account's whole QRN balance, transferable or not; none while its balances are unknown. */
export const useQrnBalance = () =>
  useAppStore((s) => {
    const balance = selectAssetBalance(s, { assetId: QRN_ASSET_ID })?.balance;
    return balance === undefined || balance === null ? null : balance;
  });

export const useTransferableQrn = () => useAppStore((s) => selectAvailableBalanceToTransfer(s, { assetId: QRN_ASSET_ID }) ?? 0);

export const qrn = (v: number | null | undefined, digits = 2) =>
  v === null || v === undefined || !Number.isFinite(v)
    ? '-'
    : `${v.toLocaleString('en-US', { minimumFractionDigits: digits, maximumFractionDigits: digits })} QRN`;

/** The unstake lockup as the configuration sets it (days, else hours), not a fixed text. */
export function useLockupText(): string | null {
  const ms = useAppStore((s) => selectSystemConfig(s).staking_pool_lockup_period ?? 0);
  if (!(ms > 0)) return null;
  return ms >= 86_400_000 ? `${Math.round(ms / 86_400_000)}-day` : `${Math.max(1, Math.round(ms / 3_600_000))}-hour`;
}
