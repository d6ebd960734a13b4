export { useAppStore, type AppState } from './appStore';
export {
  type IdMap, type AssetRecord, type ExchangeRecord, type AccountState, type SlTpInput,
  type ScaleInput, type DisplayedForm, type TimeInForceUnit, type TableFilters, type AccountExistence,
  type AccountTradingMode, type RouteType,
} from './types';
export {
  setOrderDirection, registerSlTpTriggerSelectors, createSlTpInput, setDisplayedForm, setLimitPrice, setTriggerPrice,
  setTimeInForce, setTimeInForceUnit, setTimeInForceValue, setPinnedInput, setScaleStartPrice, setScaleEndPrice,
  setScaleOrderCount, setScaleSkew, type SlTpTriggerSelector, setStopLossInput, setTakeProfitInput, resetOrderForm,
  resetOrderFormOptions, resetSlTpInputs, toggleReduceOnly, clearOrderPrices, setInputLocked,
} from './orderFormActions';
export {
  setTableSideFilter, setTableMarketFilter, setTableOrderTypeFilter, setTableTradeTypeFilter, setTableRoleFilter,
  setTableAggregateByOrder, setTableTransferHistoryType, setTableMarketTypeFilter, resetTableFilters,
} from './tableFilterActions';
export { clampGoodTillTime, GOOD_TILL_TIME_MAX } from './goodTillTime';
export { registerCandleSubscriptionSync, installCandleSubscriptions } from './candleSubscriptionSync';
export { thousandfoldSymbolAliases, aliasMarketSymbol, keyMarkets } from '../../trading/referenceData/marketKeys';
export { DEFAULT_SYSTEM_CONFIG } from '../../trading/referenceData/systemConfigDefault';
export { defaultTableFilters } from './slices/tableFiltersSlice';
export { parseIdList } from './slices/tokensSlice';
export type { DialogFlag } from './slices/sessionSlice';
