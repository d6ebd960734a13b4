// Rows of the public-pool list: display fields, the account's own figures and the sort order.
import { useMemo } from 'react';
import type { TFunction } from 'i18next';
import { AccountType } from '../../trading/orderModel/accountEnums';
import { shortenAddress } from '../../core/format/numberFormat';
import { useAppStore } from '../../core/store';
import { useCurrentAccountRecord, useL1Address, usePublicPoolAccounts } from '../queries/accountQueries';
import type { PoolEntry } from '../queries/poolQueries';
import { getPoolDisplayName, isPoolAprHidden } from './poolDisplay';
import { poolSettings } from './poolSettings';
import { computePoolUserStats, operatorShare, type ShareEntry } from '../../trading/pools/poolShares';
import { compareNumbersNullsLast, compareStringsNullsLast } from '../../trading/presentation/compare';

const DAY_S = 86_400;

export interface PoolRowContext {
  t: TFunction;
  l1Address: string;
  currentAccount: number;
  currentIsMain: boolean;
  nowSeconds: number;
  /** The operator's shares in each pool the wallet runs, from the pool accounts' records; the list
   * entries do not carry them. */
  operatorShares?: ReadonlyMap<number, ShareEntry>;
}

export function toPublicPoolRow(pool: PoolEntry, ctx: PoolRowContext) {
  const own = pool.l1_address && pool.l1_address.toLowerCase() === ctx.l1Address.toLowerCase();
  const isExchange =
    pool.account_type === AccountType.QuorlinPublic ||
    (poolSettings.exchangePoolOperatorAddress !== '' &&
      (pool.l1_address ?? '').toLowerCase() === poolSettings.exchangePoolOperatorAddress.toLowerCase());
  const tvl = pool.total_asset_value;
  const totalShares = pool.total_shares;
  // The pool's own share record first; an operator on the main account also holds the operator's shares.
  const shares: ShareEntry[] = pool.account_share ? [{ ...pool.account_share, public_pool_index: pool.account_index }] : [];
  const operator = ctx.currentIsMain ? ctx.operatorShares?.get(pool.account_index) : undefined;
  if (operator) shares.push(operator);
  const stats = computePoolUserStats(shares, pool.account_index, tvl, totalShares);
  const principal = pool.account_share?.principal_amount ?? 0;
  return {
    publicPoolIndex: pool.account_index,
    name: getPoolDisplayName(pool.name, pool.account_type, ctx.t),
    status: pool.status,
    leader: pool.account_type === AccountType.Public ? (own ? ctx.t('you') : shortenAddress(pool.l1_address ?? '')) : undefined,
    tvl,
    sharpeRatio: pool.sharpe_ratio,
    age: typeof pool.created_at === 'number' ? Math.floor((ctx.nowSeconds - pool.created_at) / DAY_S) : undefined,
    operator: ctx.t(isExchange ? 'pool_type_quorlin' : 'pool_type_community'),
    apr: isPoolAprHidden(tvl, ctx.t) ? undefined : pool.annual_percentage_yield,
    userStats: stats,
    operatorFee: pool.operator_fee,
    priority: principal > 0 ? 0 : pool.account_index === ctx.currentAccount || pool.master_account_index === ctx.currentAccount ? 1 : 2,
  };
}
export type PublicPoolRow = ReturnType<typeof toPublicPoolRow>;

const NUMERIC: Record<string, (r: PublicPoolRow) => number | null | undefined> = {
  tvl: (r) => r.tvl,
  operatorFee: (r) => r.operatorFee,
  apr: (r) => r.apr,
  sharpeRatio: (r) => r.sharpeRatio,
  age: (r) => r.age,
  yourDeposits: (r) => r.userStats.yourDeposits,
  yourEquity: (r) => r.userStats.yourEquity,
};

export function sortPublicPoolRows(rows: PublicPoolRow[], sorting?: { id: string; desc: boolean } | null): PublicPoolRow[] {
  if (!sorting) return rows;
  const { id, desc } = sorting;
  return [...rows].sort((a, b) => {
    if (a.priority !== b.priority) return a.priority - b.priority;
    if (id === 'name') return compareStringsNullsLast(a.name, b.name, desc);
    if (id === 'operator')
      return compareStringsNullsLast(a.operator, b.operator, desc) || compareStringsNullsLast(a.leader, b.leader, desc);
    const pick = NUMERIC[id];
    return pick ? compareNumbersNullsLast(pick(a), pick(b), desc) : 0;
  });
}

export function usePublicPoolsTableRows({
  publicPools,
  t,
  sorting,
}: {
  publicPools: readonly PoolEntry[];
  t: TFunction;
  sorting?: { id: string; desc: boolean } | null;
}) {
  const l1Address = useL1Address();
  const currentAccount = useAppStore((s) => s.accountIndex);
  const current = useCurrentAccountRecord();
  const currentIsMain = current?.account_type === AccountType.Main;
  const operated = usePublicPoolAccounts();
  const operatorShares = useMemo(() => {
    const byPool = new Map<number, ShareEntry>();
    for (const account of operated) {
      const share = operatorShare(account);
      if (share) byPool.set(share.public_pool_index, share);
    }
    return byPool;
  }, [operated]);
  return useMemo(() => {
    const ctx = { t, l1Address, currentAccount, currentIsMain, operatorShares, nowSeconds: Math.floor(Date.now() / 1000) };
    return sortPublicPoolRows(
      publicPools.map((p) => toPublicPoolRow(p, ctx)),
      sorting,
    );
  }, [publicPools, t, sorting, l1Address, currentAccount, currentIsMain, operatorShares]);
}
