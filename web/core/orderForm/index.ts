import { registerSlTpTriggerSelectors } from '../store/orderFormActions';
import { selectStopLossInfo, selectTakeProfitInfo } from './formWhatIf';

export * from './formSide';
export * from './formMargin';
export * from './formSize';
export * from './formWhatIf';
export * from './formChecks';

// The store's SL/TP actions derive the closing limit price from these trigger prices.
registerSlTpTriggerSelectors({
  stopLoss: (s) => Number(selectStopLossInfo(s).triggerPrice) || null,
  takeProfit: (s) => Number(selectTakeProfitInfo(s).triggerPrice) || null,
});
