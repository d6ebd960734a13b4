// The risk table's sort column, read from the stored table sorting.
import { pickedColumn, type SortChoice } from '../../../app/markets/sortRows';

const RISK_SORT_IDS = ['markPrice', 'indexPrice', 'openInterestCap', 'maintenanceMargin'] as const;
export type RiskSortId = (typeof RISK_SORT_IDS)[number];
const isRiskSortId = (id: string): id is RiskSortId => RISK_SORT_IDS.some((s) => s === id);
const DEFAULT_SORT: { id: RiskSortId; desc: boolean } = { id: 'openInterestCap', desc: true };

/** The stored sort is the user's storage: a column this table does not have falls back to the default. */
export function riskSort(stored: readonly SortChoice[]): { id: RiskSortId; desc: boolean } {
  const picked = pickedColumn(stored);
  return picked && isRiskSortId(picked.id) ? { id: picked.id, desc: picked.desc } : DEFAULT_SORT;
}
