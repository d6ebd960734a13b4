export { useAppStore, type AppState } from './appStore';
export { type ScaleInput } from './types';
export {
  setOrderDirection,
  setDisplayedForm,
  setLimitPrice,
  setPinnedInput,
  resetOrderForm,
  resetOrderFormOptions,
} from './orderFormActions';
export { registerCandleSubscriptionSync, installCandleSubscriptions } from './candleSubscriptionSync';
