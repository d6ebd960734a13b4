// Module-level writes of the order form; each is one setState (two for the SL/TP inputs).
import { OrderDirection } from '../../trading/orderModel/accountEnums';
import type { Preferences } from '../preferences/schema';
import { useAppStore, type AppState } from './appStore';
import { clampGoodTillTime } from './goodTillTime';
import { freshScaleInput, freshSlTpInput } from './slices/orderFormSlice';
import type { DisplayedForm, SlTpInput, TimeInForceUnit } from './types';

const set = useAppStore.setState;
const get = useAppStore.getState;

/** A fresh take-profit or stop-loss input, limit or not as the preference says now. */
export const createSlTpInput = (): SlTpInput => freshSlTpInput(get().preferences.sltpIsLimitByDefault);
const freshSlTp = () => ({ stopLoss: createSlTpInput(), takeProfit: createSlTpInput() });

export const setDisplayedForm = (form: DisplayedForm) => set({ displayedForm: form });
export const setLimitPrice = (text: string) => set({ limitPrice: text });
export const setTriggerPrice = (text: string) => set({ triggerPrice: text });
export const setTimeInForce = (choice: string) => set({ timeInForce: choice });
export const setTimeInForceUnit = (unit: TimeInForceUnit) =>
  set((s) => ({ timeInForceUnit: unit, timeInForceValue: clampGoodTillTime(s.timeInForceValue, unit) }));
export const setTimeInForceValue = (text: string) => set((s) => ({ timeInForceValue: clampGoodTillTime(text, s.timeInForceUnit) }));

export function setOrderDirection(direction: OrderDirection) {
  get().setPreference('orderDirection', direction);
  set(freshSlTp());
}

/** In memory only: it reaches storage with the next setPreference. */
export const setPinnedInput = (pinned: Preferences['pinnedInput'], sizeText: string) =>
  set((s) => ({ preferences: { ...s.preferences, pinnedInput: pinned }, sizeInputValue: sizeText }));

export const setScaleStartPrice = (text: string) => set((s) => ({ scale: { ...s.scale, startPrice: text } }));
export const setScaleEndPrice = (text: string) => set((s) => ({ scale: { ...s.scale, endPrice: text } }));
export const setScaleOrderCount = (text: string) => set((s) => ({ scale: { ...s.scale, orderCount: text } }));
export const setScaleSkew = (text: string) => set((s) => ({ scale: { ...s.scale, skew: text } }));

/** Trigger price of the attached stop-loss or take-profit, derived from the form state. */
type SlTpTriggerSelector = (state: AppState) => number | null | undefined;
const triggerSelectors: { stopLoss: SlTpTriggerSelector; takeProfit: SlTpTriggerSelector } = {
  stopLoss: () => null,
  takeProfit: () => null,
};
/** The order form's derived state registers how the trigger prices are read. */
export function registerSlTpTriggerSelectors(selectors: typeof triggerSelectors) {
  Object.assign(triggerSelectors, selectors);
}

function currentPriceDecimals(state: AppState): number | undefined {
  const id = String(state.currentMarketId);
  return (state.perpsOrderBookMetas[id] ?? state.spotOrderBookMetas[id])?.price_decimals;
}

function closingLimitPrice(state: AppState, trigger: number | null | undefined): string {
  const decimals = currentPriceDecimals(state);
  if (trigger == null || !Number.isFinite(trigger) || decimals === undefined) return '';
  const s = state.preferences.maxSLTPSlippage / 100;
  const long = state.preferences.orderDirection === OrderDirection.Long;
  const price = trigger * (long ? 1 - s : 1 + s);
  return price === 0 || !Number.isFinite(price) ? '' : price.toFixed(decimals);
}

function setSlTpInput(which: 'stopLoss' | 'takeProfit', input: string, value: string) {
  set((s) => ({ [which]: { ...s[which], input, value } }));
  const state = get();
  const limitPrice = closingLimitPrice(state, triggerSelectors[which](state));
  set((s) => ({ [which]: { ...s[which], limitPrice } }));
}
export const setStopLossInput = (input: string, value: string) => setSlTpInput('stopLoss', input, value);
export const setTakeProfitInput = (input: string, value: string) => setSlTpInput('takeProfit', input, value);

export const resetOrderForm = () =>
  set({
    displayedForm: { type: 'placeOrder' },
    sizeInputValue: '',
    limitPrice: '',
    triggerPrice: '',
    isInputLocked: false,
    ...freshSlTp(),
    scale: freshScaleInput(),
  });

export const resetOrderFormOptions = () =>
  set({
    timeInForce: 'gtd',
    timeInForceValue: '28',
    timeInForceUnit: 'd',
    scale: freshScaleInput(),
    triggerPrice: '',
    isInputLocked: false,
    ...freshSlTp(),
  });

export const resetSlTpInputs = () => set(freshSlTp());
export const toggleReduceOnly = () => set((s) => ({ reduceOnly: !s.reduceOnly }));
export const clearOrderPrices = () => set({ limitPrice: '', triggerPrice: '', timeInForce: 'gtd' });
export const setInputLocked = (flag: boolean) => set({ isInputLocked: flag });
