// The totals behind the tables' tab labels, read from the stores.
import { selectAssetBalanceCount } from '../../../core/selectors/accountTables';
import type { AppState } from '../../../core/store/appStore';
import { countRunningStrategies, type StrategiesState } from '../../../strategy/host/strategiesStore';

export type TableCounts = {
  positions: number;
  open_orders: number;
  twap: number;
  assets: number;
  public_pools: number;
  strategies: number;
};

const NO_COUNTS: TableCounts = { positions: 0, open_orders: 0, twap: 0, assets: 0, public_pools: 0, strategies: 0 };

export function tableCounts(s: AppState, strategies: StrategiesState['strategies'], accountIndex: number | null | undefined): TableCounts {
  if (typeof accountIndex !== 'number') return NO_COUNTS;
  const account = s.accounts[String(accountIndex)];
  const orders = Object.values(account?.activeOrders ?? {}).flat();
  return {
    positions: Object.values(account?.positions ?? {}).filter((p) => p.position !== 0).length,
    open_orders: orders.length,
    twap: orders.filter((o) => o.type === 'twap').length,
    // The assets table lists the current account only: its count is that table's rows.
    assets: accountIndex === s.accountIndex ? selectAssetBalanceCount(s) : 0,
    public_pools: (account?.shares ?? []).filter((x) => x.shares_amount > 0 && x.principal_amount > 0).length,
    strategies: countRunningStrategies(accountIndex, strategies),
  };
}

export const sameCounts = (a: TableCounts, b: TableCounts) => (Object.keys(a) as (keyof TableCounts)[]).every((k) => a[k] === b[k]);
