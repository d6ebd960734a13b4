export { scaledProductFee } from './scaledFee';
export { computeIntervalReturns, type IntervalReturn } from './intervalReturns';
export {
  calendarCells,
  dailyChanges,
  dailyReturnsByDay,
  dayOfMonth,
  CALENDAR_CELLS,
  DAYS_PER_WEEK,
  type CalendarCell,
} from './calendarGrid';
export * from './exportPlan';
export { planDebtRepayment, type MarginedAsset, type RepaySale, type RepayPlan } from './repayPlan';
export {
  liquidationDetails,
  type LiquidationDetails,
  type LiquidatedPosition,
  type LiquidatedAsset,
  type RiskFigures,
} from './liquidationRecord';
