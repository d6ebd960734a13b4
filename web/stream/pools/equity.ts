// Equity of the address's accounts, staked amounts, mint and burn limits, and the pool state built on them.
import { useMemo } from 'react';
import { useAppStore } from '../../core/store';
import type { AppState } from '../../core/store';
import type { PublicPool } from '../../api/models';
import { AccountTradingMode, AccountType } from '../../trading/orderModel/accountEnums';
import { QRN_ASSET_ID, USDC_ASSET_ID } from '../../trading/referenceData/constants';
import {
  selectAvailableBalanceToTransfer,
  selectClassicAvailablePerpsUSDCToTransfer,
  selectEffectiveQrn,
  selectPerpsEquity,
  selectSpotEquity,
  selectTotalEffectiveQrn,
} from '../../core/selectors/accountFigures';
import { PublicPoolStatus } from '../../trading/orderModel/enums';
import { selectAssetIndexPrices } from '../../core/selectors/statsSelectors';
import {
  useAccountIndex,
  useAccountLimits,
  useCurrentAccountRecord,
  useL1Accounts,
  usePublicPoolAccounts,
  type AccountRecord,
} from '../queries/accountQueries';
import { useAccountPublicPools, useStakingPools, type PoolEntry } from '../queries/poolQueries';
import { computeMaxBurnShares, computeMaxMintShares, computePoolSharePrice } from '../../trading/pools/shareLimits';
import { getPoolPrincipal, getPoolReturns, getPoolShareValue, operatorShare, type ShareEntry } from '../../trading/pools/poolShares';
import { balanceOf, computeAccountEquities, NO_EQUITY, totalEquity, type EquityFigures } from '../../trading/pools/accountEquity';

const indexOf = (a: AccountRecord) => a.index ?? a.account_index;
/** A pool list entry's own share, under the pool's index. */
const listedShare = (p: PublicPool): ShareEntry[] => (p.account_share ? [{ ...p.account_share, public_pool_index: p.account_index }] : []);

function usePoolSharePrice(pool: number): number | null {
  const equity = useAppStore((s) => selectPerpsEquity(s, { accountIndex: pool }));
  const totalShares = useAppStore((s) => s.accounts[pool]?.poolInfo?.total_shares);
  return computePoolSharePrice(equity, totalShares ?? null);
}

/** The exchange token the account has staked, over its staking-pool shares. */
export function useStakedAmount(): number {
  const { data } = useAccountPublicPools();
  return useMemo(
    () =>
      (data ?? [])
        .filter((p) => p.account_type === AccountType.Staking && p.account_share)
        .reduce((sum, p) => {
          const value = getPoolShareValue(listedShare(p), p.account_index, balanceOf(p, QRN_ASSET_ID), p.total_shares);
          return sum + (value ?? 0);
        }, 0),
    [data],
  );
}

function usePublicPoolTotals() {
  const query = useAccountPublicPools();
  const current = useCurrentAccountRecord();
  const owned = usePublicPoolAccounts();
  return useMemo(() => {
    const pools = (query.data ?? []).filter((p) => p.account_type === AccountType.Public || p.account_type === AccountType.QuorlinPublic);
    let deposits = 0;
    let returns = 0;
    for (const p of pools) {
      const share = listedShare(p);
      deposits += getPoolPrincipal(share, p.account_index) ?? 0;
      returns += getPoolReturns(share, p.account_index, p.total_asset_value, p.total_shares) ?? 0;
    }
    if (current?.account_type === AccountType.Main) {
      for (const pool of owned) {
        const share = operatorShare(pool);
        if (share) returns += getPoolReturns([share], indexOf(pool), pool.total_asset_value, pool.pool_info?.total_shares ?? 0) ?? 0;
      }
    }
    return {
      publicPoolDeposits: deposits,
      publicPoolReturns: returns,
      publicPoolEquity: deposits + returns,
      isLoading: query.isLoading,
      isError: query.isError,
    };
  }, [query.data, query.isLoading, query.isError, current, owned]);
}

function useIsOwnPublicPool(pool: number): boolean {
  const { data } = useL1Accounts();
  const account = useAccountIndex();
  const main = data?.find((a) => a.account_type === AccountType.Main);
  return (
    main !== undefined &&
    indexOf(main) === account &&
    (data ?? []).some((a) => indexOf(a) === pool && (a.account_type === AccountType.Public || a.account_type === AccountType.QuorlinPublic))
  );
}

export function useAvailableCollateral(): number | null {
  return useAppStore((s) =>
    s.accountTradingMode === AccountTradingMode.UNIFIED
      ? selectAvailableBalanceToTransfer(s, { assetId: USDC_ASSET_ID })
      : selectClassicAvailablePerpsUSDCToTransfer(s),
  );
}

/** @public */
export function useMaxBurnShares(pool: number): number {
  const sharePrice = usePoolSharePrice(pool);
  const poolInfo = useAppStore((s) => s.accounts[pool]?.poolInfo);
  const own = useAppStore((s) => s.accounts[s.accountIndex]?.shares?.find((x) => x.public_pool_index === pool));
  const isOperator = useIsOwnPublicPool(pool);
  return computeMaxBurnShares({ sharePrice, poolInfo, ownShares: own?.shares_amount ?? 0, isOperator });
}

/** @public */
export function useMaxMintShares(pool: number, poolAccountType: number | null | undefined): number {
  const sharePrice = usePoolSharePrice(pool);
  const poolInfo = useAppStore((s) => s.accounts[pool]?.poolInfo);
  const principal = useAppStore((s) => getPoolPrincipal(s.accounts[s.accountIndex]?.shares, pool));
  const isOperator = useIsOwnPublicPool(pool);
  const availableCollateral = useAvailableCollateral();
  const { data: limits } = useAccountLimits();
  const max = limits?.max_qlp_amount;
  return computeMaxMintShares({
    sharePrice,
    poolInfo,
    isOperator,
    availableCollateral,
    maxQlpAmount: max ?? null,
    principal,
    poolAccountType,
  });
}

const NO_PRICES: Record<string, number> = {};

export function usePoolEquities(accounts: readonly AccountRecord[]) {
  const { data: stakingPools } = useStakingPools();
  // With no account to value (signed out), a price move changes nothing here: its callers
  // (the navigation bar's support and VIP entries among them) need not re-render for it.
  const prices = useAppStore((s) =>
    accounts.length > 0 ? (selectAssetIndexPrices as (s: AppState) => Record<string, number>)(s) : NO_PRICES,
  );
  return useMemo(() => computeAccountEquities(accounts, stakingPools, prices), [accounts, stakingPools, prices]);
}

export function useAccountsEquity(accounts: readonly AccountRecord[] | undefined) {
  const list = accounts ?? [];
  const equities = usePoolEquities(list);
  const totals = usePublicPoolTotals();
  const current = useAccountIndex();
  const perps = useAppStore((s) => selectPerpsEquity(s));
  const spot = useAppStore((s) => selectSpotEquity(s));
  return useMemo(() => {
    if (totals.isLoading || perps === null || spot === null || list.length === 0) return {};
    const out: Record<string, EquityFigures> = { ...equities };
    const mine = equities[String(current)];
    if (mine) {
      const live = { ...mine, perpsEquity: perps, spotEquity: spot, poolEquity: totals.publicPoolEquity };
      out[String(current)] = { ...live, totalEquity: totalEquity(live) };
    }
    return out;
  }, [equities, totals.isLoading, totals.publicPoolEquity, perps, spot, current, list.length]);
}

export function useAccountEquity(account?: AccountRecord): EquityFigures {
  const currentRecord = useCurrentAccountRecord();
  const record = account ?? currentRecord;
  const all = useAccountsEquity(record ? [record] : []);
  return (record && all[String(indexOf(record))]) || NO_EQUITY;
}

/** The staked amount of every account of the connected address. */
function useTotalEquity(): number {
  const { data } = useL1Accounts();
  const equities = usePoolEquities(data ?? []);
  return Object.values(equities).reduce((s, e) => s + (e.stakingAmount ?? 0), 0);
}

export function useStakingEligibility() {
  const stakedAmountByAccount = useStakedAmount();
  const byL1 = useTotalEquity();
  const effective = useAppStore((s) => selectEffectiveQrn(s));
  const totalEffective = useAppStore((s) => selectTotalEffectiveQrn(s));
  return {
    stakedAmountByAccount,
    getEligibilityAmount: (kind: string): number => {
      switch (kind) {
        case 'effective_staked_qrn':
          return effective;
        case 'total_effective_qrn':
          return totalEffective;
        case 'staked_qrn_by_account':
          return stakedAmountByAccount;
        case 'staked_qrn_by_l1':
          return byL1;
        default:
          return 0;
      }
    },
  };
}

export function useIsPoolFrozen(): boolean {
  const record = useCurrentAccountRecord();
  return record?.pool_info?.status === PublicPoolStatus.Frozen;
}
