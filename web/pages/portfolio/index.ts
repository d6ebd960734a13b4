// The account tables' face: the tables panel and the tables the pool pages point at a pool.
export { UserTablesPanel } from './UserTablesPanel';
export { DataTable } from './frame/DataTable';
export { TableAuthGate } from './frame/TableAuthGate';
export { TableToolbar } from './frame/TableToolbar';
export type { NavigateToMarket } from './frame/openMarket';
export { TransferHistoryTable } from './funds/FundsTables';
export { FundingHistoryTable } from './history/FundingHistoryTable';
export { TradeHistoryTable } from './history/TradeHistoryTable';
export { PoolPnlCalendar } from './page/PnlCalendar';
export { PositionsTable } from './positions/PositionsTable';
export type { PositionRow } from './rows/positionRows';
