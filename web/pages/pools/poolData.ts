// What the pool screens read: the pool record, its live terms over the record's, its share
// price, the account's holding, and the sends every form shares.
import { useMemo } from 'react';
import { useAppStore } from '../../core/store/appStore';
import { queryClient } from '../../core/queryClient';
import type { Account } from '../../api/models';
import { selectPerpsEquity } from '../../core/selectors/accountFigures';
import { computePoolSharePrice } from '../../trading/pools/shareLimits';
import type { PoolInfo } from '../../core/store/types';
import { usePublicPoolAccount } from '../../stream/queries/poolQueries';
import { AccountType } from '../../trading/orderModel/accountEnums';

export const MIN_POOL_DEPOSIT = 5;
/** @public */
export const POOL_SMALL_HOLDING_USDC = 5;
export const MIN_POOL_CREATION_DEPOSIT = 1_000;
const POOL_QUERY_DELAY_MS = 3_000;

export const isPoolType = (type: unknown) => type === AccountType.Public || type === AccountType.QuorlinPublic;

/** Live pool terms from the pool channel, else those of the record. */
export function usePoolInfo(pool: number, record: Account | null | undefined): PoolInfo | undefined {
  const live = useAppStore((s) => s.accounts[pool]?.poolInfo);
  return live ?? record?.pool_info ?? undefined;
}

export const usePoolEquity = (pool: number) => useAppStore((s) => selectPerpsEquity(s, { accountIndex: pool }));

/** Equity per share from the pool account's live figures, else from its record. */
export function usePoolPrice(pool: number, record: Account | null | undefined, info: PoolInfo | undefined): number | null {
  const live = usePoolEquity(pool);
  const equity = live ?? record?.total_asset_value ?? null;
  return computePoolSharePrice(equity, info?.total_shares ?? null);
}

export function usePoolHolding(pool: number) {
  const own = useAppStore((s) => s.accounts[s.accountIndex]?.shares?.find((x) => x.public_pool_index === pool));
  return useMemo(
    () => ({ shares: own?.shares_amount ?? 0, principal: own?.principal_amount ?? 0, entry: own?.entry_timestamp ?? 0 }),
    [own],
  );
}

export const usePool = (pool: number | null) => usePublicPoolAccount(pool);

/** The lists pick up a mint, burn or stake a moment after it executes. */
export function refreshPoolsLater(...keys: string[]) {
  setTimeout(() => {
    for (const key of ['publicPools', 'publicPoolsAll', ...keys]) void queryClient.invalidateQueries({ queryKey: [key] });
  }, POOL_QUERY_DELAY_MS);
}

export const currentAccount = () => useAppStore.getState().accountIndex;

/** A decimal text of at most `decimals` digits after the point, or null when it is not one. */
export function decimalInput(raw: string, decimals: number): string | null {
  const text = raw.replace(',', '.');
  if (text === '') return '';
  const re = decimals === 0 ? /^\d{0,12}$/ : new RegExp(`^\\d{0,12}(\\.\\d{0,${decimals}})?$`);
  return re.test(text) ? text : null;
}

export const floor2 = (v: number) => Math.floor(v * 100 + 1e-9) / 100;
export const money = (v: number | null | undefined) =>
  v === null || v === undefined || !Number.isFinite(v)
    ? '-'
    : `$${v.toLocaleString('en-US', { minimumFractionDigits: 2, maximumFractionDigits: 2 })}`;
