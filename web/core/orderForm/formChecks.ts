// Warnings and errors of the order form, in the order the form shows them.
import { isLimitPriceFarFromMark } from '../../trading/orderBook/marketPrice';
import { fitsUint32 } from '../../trading/orderModel/scaledInteger';
import { floorToDecimals } from '../../trading/orderModel/scaledInteger';
import { isScaleValid } from '../../trading/scale/scaleOrders';
import { selectBestPrices, selectSpreadPercentage } from '../selectors/bookSelectors';
import { selectCurrentMarket } from '../selectors/marketSelectors';
import { selectIsLimit, selectIsShort } from '../selectors/orderFormSelectors';
import { selectCurrentMarketIndexPrice, selectCurrentMarketMarkPrice } from '../selectors/statsSelectors';
import { selectLiqPrice } from '../selectors/accountFigures';
import { selectLimitPrice, selectOrderKind, type SelectorParams } from '../selectors/params';
import type { AppState } from '../store/appStore';
import {
  selectCurrentMarketPosition,
  selectFormAvailableLiquidity,
  selectOrderBookAsks,
  selectOrderBookBids,
  selectPositionAwareIsShort,
} from './formSide';
import {
  selectBaseAmount,
  selectDerivedSliderValue,
  selectEstPrice,
  selectQuoteAmount,
  selectScaleLimitOrdersInBase,
  selectSliderMax,
  selectSlippage,
} from './formSize';
import { selectStopLossInfo, selectTakeProfitInfo, selectUpdatedLiqPrice } from './formWhatIf';

type P = SelectorParams | undefined;
const market = (s: AppState) => selectCurrentMarket(s);
const num = (v: unknown) => Number(v) || 0;
const kind = (s: AppState, p?: P) => selectOrderKind(s, p);
const base = (s: AppState, p?: P) => num(selectBaseAmount(s, p));

export const selectIsBaseAmountValid = (s: AppState, p?: P) => base(s, p) >= num(market(s)?.min_base_amount);
export const selectIsQuoteAmountValid = (s: AppState, p?: P) => num(selectQuoteAmount(s, p)) >= num(market(s)?.min_quote_amount);
export function selectIsQuoteAmountExceedsMax(s: AppState, p?: P): boolean {
  const limit = market(s)?.order_quote_limit;
  return limit !== undefined && limit !== '' && num(selectQuoteAmount(s, p)) > num(limit);
}

const isMarket = (s: AppState, p?: P) => kind(s, p) === 'market';
export const selectTooMuchSlippage = (s: AppState, p?: P) => isMarket(s, p) && selectSlippage(s, p) > s.preferences.maxSlippage;
export const selectVeryHighSlippage = (s: AppState, p?: P) => isMarket(s, p) && selectSlippage(s, p) > 5;
export const selectVeryHighSpread = (s: AppState, p?: P) => isMarket(s, p) && selectSpreadPercentage(s) > s.preferences.maxSlippage;

export function selectNotEnoughMargin(s: AppState, p?: P): boolean {
  const max = selectSliderMax(s, p);
  if (isMarket(s, p) && selectFormAvailableLiquidity(s, p) === max) return false;
  return floorToDecimals(base(s, p) - max, market(s)?.size_decimals ?? 0) > 0;
}

export function selectIsScaleValid(s: AppState, p?: P): boolean {
  if (kind(s, p) !== 'scale') return true;
  const m = market(s);
  return (
    !!m &&
    isScaleValid(selectScaleLimitOrdersInBase(s, p), { min_base_amount: num(m.min_base_amount), min_quote_amount: num(m.min_quote_amount) })
  );
}

/** A resting price on the wrong side of the book would fill at once. */
function crossesBook(s: AppState, p: P, price: number): boolean {
  const bids = selectOrderBookBids(s);
  const asks = selectOrderBookAsks(s);
  if (!bids.length || !asks.length || !base(s, p)) return false;
  return selectIsShort(s, p) ? price <= bids[0].price : price >= asks[0].price;
}
export const selectShouldShowLimitPriceWarning = (s: AppState, p?: P) =>
  kind(s, p) === 'limit' && s.timeInForce !== 'ioc' && crossesBook(s, p, num(selectLimitPrice(s, p)));
export function selectShouldShowScalePriceWarning(s: AppState, p?: P): boolean {
  const first = selectScaleLimitOrdersInBase(s, p)[0];
  return kind(s, p) === 'scale' && !!first && crossesBook(s, p, first.price);
}

function farFromMark(s: AppState, p: P, price: number): boolean {
  const reference = selectCurrentMarketMarkPrice(s) ?? selectCurrentMarketIndexPrice(s);
  if (!reference) return false;
  const isShort = selectIsShort(s, p);
  const best = selectBestPrices(s);
  const bestPrice = isShort ? best.bestBidPrice : best.bestAskPrice;
  return isLimitPriceFarFromMark(isShort, price, reference, bestPrice || reference);
}
const selectShowLimitPriceProtectionWarning = (s: AppState, p?: P) =>
  kind(s, p) === 'limit' && farFromMark(s, p, num(selectLimitPrice(s, p)));
const selectShowScalePriceProtectionWarning = (s: AppState, p?: P) =>
  kind(s, p) === 'scale' && selectScaleLimitOrdersInBase(s, p).some((r) => farFromMark(s, p, r.price));
export const selectShowPriceProtectionWarning = (s: AppState, p?: P) =>
  selectShowLimitPriceProtectionWarning(s, p) || selectShowScalePriceProtectionWarning(s, p);

export function selectShowOppositeSidePositionWarning(s: AppState, p?: P): boolean {
  const k = kind(s, p);
  const position = selectCurrentMarketPosition(s, p);
  if ((k !== 'market' && k !== 'twap') || s.reduceOnly || !position?.position) return false;
  const opposite = position.sign === (selectPositionAwareIsShort(s, p) ? 1 : -1);
  return opposite && Number(selectDerivedSliderValue(s, p)) > 50 && base(s, p) > position.position;
}

export function selectIsReduceOnlyValid(s: AppState, p?: P): boolean {
  // The close form is reduce-only whatever the place form's box says.
  if (!s.reduceOnly && s.displayedForm.type !== 'closePosition') return true;
  const position = selectCurrentMarketPosition(s, p);
  const opposite = !!position?.position && position.sign === (selectPositionAwareIsShort(s, p) ? 1 : -1);
  return opposite && position.position >= base(s, p);
}

const trigger = (s: AppState) => num(s.triggerPrice);
const mark = (s: AppState) => selectCurrentMarketMarkPrice(s) ?? 0;
const isStopLoss = (s: AppState, p?: P) => ['stop-loss', 'stop-loss-limit'].includes(kind(s, p));
const isTakeProfit = (s: AppState, p?: P) => ['take-profit', 'take-profit-limit'].includes(kind(s, p));

export function selectIsSLTriggerPriceInvalid(s: AppState, p?: P): boolean {
  if (!isStopLoss(s, p) || !trigger(s) || !mark(s)) return false;
  return selectIsShort(s, p) ? trigger(s) > mark(s) : trigger(s) < mark(s);
}
export function selectIsTPTriggerPriceInvalid(s: AppState, p?: P): boolean {
  if (!isTakeProfit(s, p) || !trigger(s) || !mark(s)) return false;
  return selectIsShort(s, p) ? trigger(s) < mark(s) : trigger(s) > mark(s);
}
export function selectIsSLTriggerPriceBeyondLiquidation(s: AppState, p?: P): boolean {
  const liq = selectLiqPrice(s, { ...p, marketId: s.currentMarketId });
  if (!isStopLoss(s, p) || !trigger(s) || !liq) return false;
  return selectIsShort(s, p) ? trigger(s) < liq : trigger(s) > liq;
}

export type SlTextResult = { errorText: string } | { warningText: string } | null;

export function selectInvalidStopLossPriceText(s: AppState, p?: P): SlTextResult {
  const est = selectEstPrice(s, p);
  const sl = selectStopLossInfo(s, p);
  const price = num(sl.triggerPrice);
  const m = market(s);
  if (!est || sl.triggerPrice === '' || !mark(s) || !m) return null;
  const limit = selectIsLimit(s, p);
  const liq = selectUpdatedLiqPrice(s, p);
  if (price <= 0) return { errorText: 'sl_price_above_zero' };
  if (!fitsUint32(sl.triggerPrice, m.price_decimals)) return { errorText: 'sl_price_too_high' };
  if (selectPositionAwareIsShort(s, p)) {
    if (price < est) return { errorText: limit ? 'stop_price_above_limit_price' : 'stop_price_above_estimated_price' };
    if (price < mark(s) && !limit) return { errorText: 'sl_trigger_price_above_mark_price' };
    if (liq && price > liq && !limit) return { warningText: 'sl_trigger_price_above_liq_price' };
  } else {
    if (price > est) return { errorText: limit ? 'stop_price_below_limit_price' : 'stop_price_below_estimated_price' };
    if (price > mark(s) && !limit) return { errorText: 'sl_trigger_price_below_mark_price' };
    if (liq && price < liq) return { warningText: 'sl_trigger_price_below_liq_price' };
  }
  if (s.stopLoss.isLimit && !num(s.stopLoss.limitPrice)) return { errorText: 'sl_limit_price_zero' };
  return null;
}

export function selectInvalidTakeProfitPriceText(s: AppState, p?: P): string | null {
  const est = selectEstPrice(s, p);
  const tp = selectTakeProfitInfo(s, p);
  const price = num(tp.triggerPrice);
  const m = market(s);
  if (!est || tp.triggerPrice === '' || !mark(s) || !m) return null;
  const limit = selectIsLimit(s, p);
  if (price <= 0) return 'tp_price_above_zero';
  if (!fitsUint32(tp.triggerPrice, m.price_decimals)) return 'tp_price_too_high';
  if (selectPositionAwareIsShort(s, p)) {
    if (price > est) return limit ? 'tp_price_below_limit_price' : 'tp_price_below_estimated_price';
    if (price > mark(s) && !limit) return 'tp_trigger_price_below_mark_price';
  } else {
    if (price < est) return limit ? 'tp_price_above_limit_price' : 'tp_price_above_estimated_price';
    if (price < mark(s) && !limit) return 'tp_trigger_price_above_mark_price';
  }
  if (s.takeProfit.isLimit && !num(s.takeProfit.limitPrice)) return 'tp_limit_price_zero';
  return null;
}
