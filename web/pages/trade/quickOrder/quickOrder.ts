// A quick order is the order form's order with a few fields of its own: the same selectors, the
// same place-button checks and confirmation rule, run over the store with the bar's values laid on.
import { selectBaseAmount, selectIsBaseAmountValid, selectIsQuoteAmountExceedsMax, selectQuoteAmount } from '../../../core/orderForm';
import { selectCurrentMarket } from '../../../core/selectors/marketSelectors';
import { selectFormAvailableLiquidity } from '../../../core/orderForm/formSide';
import { getBaseSymbol } from '../../../core/format/marketSymbols';
import { selectBestPrices, selectMarketOrderPrice, selectMidPrice } from '../../../core/selectors/bookSelectors';
import type { AppState } from '../../../core/store/appStore';
import { freshSlTpInput } from '../../../core/store/slices/orderFormSlice';
import { OrderDirection } from '../../../trading/orderModel/accountEnums';
import { confirmationWarnings, needsConfirmation } from '../../order-entry';
import { placeButtonState, type PlaceButtonEnv, type PlaceButtonState } from '../../order-entry';
import { readOrderRequest } from '../../order-entry';
import { placeOrderRequest, type PlaceOrderRequest } from '../../order-entry';

export type QuickKind = 'market' | 'limit';
export type QuickSide = 'buy' | 'sell';

export interface QuickInputs {
  kind: QuickKind;
  side: QuickSide;
  pinned: 'base' | 'quote';
  sizeText: string;
  /** "" for market. */
  limitPrice: string;
}

/** The store as the order form would hold it with this bar's order typed in. */
function quickState(s: AppState, q: QuickInputs): AppState {
  return {
    ...s,
    displayedForm: { type: 'placeOrder' },
    sizeInputValue: q.sizeText,
    limitPrice: q.kind === 'limit' ? q.limitPrice : '',
    triggerPrice: '',
    timeInForce: q.kind === 'market' ? 'ioc' : 'gtd',
    timeInForceValue: '28',
    timeInForceUnit: 'd',
    reduceOnly: false,
    stopLoss: freshSlTpInput(false),
    takeProfit: freshSlTpInput(false),
    preferences: {
      ...s.preferences,
      orderType: q.kind,
      pinnedInput: q.pinned,
      orderDirection: q.side === 'sell' ? OrderDirection.Short : OrderDirection.Long,
      postOnly: false,
    },
  };
}

export const quickSizes = (s: AppState, q: QuickInputs) => {
  const qs = quickState(s, q);
  return { base: Number(selectBaseAmount(qs)) || 0, quote: Number(selectQuoteAmount(qs)) || 0 };
};

export interface QuickBlock {
  key: string;
  params?: Record<string, string>;
}

/** The order panel's verdict on this order: null lets it go, else the message that stops it. */
export function quickBlock(s: AppState, q: QuickInputs, env: PlaceButtonEnv): QuickBlock | null {
  const qs = quickState(s, q);
  const state: PlaceButtonState = placeButtonState(qs, env);
  if (state.kind === 'blocked') return { key: state.key, params: state.params };
  if (state.kind === 'loading') return { key: 'loading_ellipsis' };
  if (state.kind === 'enableTrading') return { key: 'enable_trading' };
  if (!state.disabled) return null;
  const m = selectCurrentMarket(s);
  if (selectIsQuoteAmountExceedsMax(qs))
    return { key: 'maximum_order_size_warning', params: { amount: `$${Number(m?.order_quote_limit ?? 0)}` } };
  if (!selectIsBaseAmountValid(qs))
    return { key: 'minimum_order_size_warning', params: { amount: `${Number(m?.min_base_amount ?? 0)} ${m ? getBaseSymbol(m) : ''}` } };
  return { key: 'minimum_order_size_warning', params: { amount: `$${Number(m?.min_quote_amount ?? 0)}` } };
}

/** A market order larger than the book's side: it still goes, and the button says so. */
export function quickLacksLiquidity(s: AppState, q: QuickInputs): boolean {
  if (q.kind !== 'market') return false;
  const qs = quickState(s, q);
  return (Number(selectBaseAmount(qs)) || 0) > (selectFormAvailableLiquidity(qs) || 0);
}

export const quickConfirmation = (s: AppState, q: QuickInputs) => ({
  ask: needsConfirmation(quickState(s, q)),
  warnings: confirmationWarnings(quickState(s, q)),
});

export function quickRequest(s: AppState, q: QuickInputs): PlaceOrderRequest | null {
  const qs = quickState(s, q);
  const base = readOrderRequest(qs);
  if (!base) return null;
  const best = selectBestPrices(s);
  const sell = q.side === 'sell';
  // Sized by the form's rules; everything else is the quick order's own.
  return placeOrderRequest({
    market: base.market,
    baseAmount: base.baseAmount,
    markPrice: base.markPrice,
    orderType: q.kind,
    isShort: sell,
    estPrice: sell ? best.bestBidPrice : best.bestAskPrice,
    marketOrderPrice: selectMarketOrderPrice(qs, { isAsk: sell }),
    limitPrice: q.kind === 'limit' ? q.limitPrice : '',
    timeInForce: q.kind === 'market' ? 'ioc' : 'gtd',
    timeInForceValue: '28',
    timeInForceUnit: 'd',
    entryPoint: 'Quick Order',
  });
}

/** A price picked on the chart: below the book's mid buys, above it sells. */
export const pickSide = (s: AppState, price: number): QuickSide => {
  const mid = selectMidPrice(s);
  return !mid || price < mid ? 'buy' : 'sell';
};
