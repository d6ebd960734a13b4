import { useAppStore } from './appStore';
import { defaultTableFilters } from './slices/tableFiltersSlice';
import type { TableFilters } from './types';

const setFilter =
  <K extends keyof TableFilters>(key: K) =>
  (value: TableFilters[K]) =>
    useAppStore.setState((s) => ({ tableFilters: { ...s.tableFilters, [key]: value } }));

export const setTableSideFilter = setFilter('side');
export const setTableMarketFilter = setFilter('marketId');
export const setTableOrderTypeFilter = setFilter('orderType');
export const setTableTradeTypeFilter = setFilter('tradeType');
export const setTableRoleFilter = setFilter('role');
export const setTableAggregateByOrder = setFilter('aggregateByOrder');
export const setTableTransferHistoryType = setFilter('transferHistoryType');
export const setTableMarketTypeFilter = setFilter('marketType');
export const resetTableFilters = () => useAppStore.setState({ tableFilters: defaultTableFilters() });
