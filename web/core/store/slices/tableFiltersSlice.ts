import type { TableFilters } from '../types';

export const defaultTableFilters = (): TableFilters => ({
  marketId: undefined,
  side: 'all',
  orderType: 'all',
  tradeType: 'all',
  role: 'all',
  aggregateByOrder: false,
  transferHistoryType: 'all',
  marketType: 'all',
});

export interface TableFiltersSlice {
  tableFilters: TableFilters;
}

export const createTableFiltersSlice = (): TableFiltersSlice => ({ tableFilters: defaultTableFilters() });
