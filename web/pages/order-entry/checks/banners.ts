// The danger banners under the place-order form, in the order they show.
import { getBaseSymbol } from '../../../core/format/marketSymbols';
import {
  selectBaseAmount,
  selectCurrentMarketPosition,
  selectInvalidStopLossPriceText,
  selectInvalidTakeProfitPriceText,
  selectIsBaseAmountValid,
  selectIsQuoteAmountExceedsMax,
  selectIsQuoteAmountValid,
  selectIsScaleValid,
  selectIsSLTriggerPriceBeyondLiquidation,
  selectIsSLTriggerPriceInvalid,
  selectIsTPTriggerPriceInvalid,
  selectNotEnoughLiquidity,
  selectPositionAwareIsShort,
  selectShouldShowLimitPriceWarning,
  selectShouldShowScalePriceWarning,
  selectTooMuchSlippage,
} from '../../../core/orderForm';
import { selectOrderKind } from '../../../core/selectors/params';
import type { AppState } from '../../../core/store/appStore';
import { isLimitKind } from '../../../trading/orderModel/formMapping';
import { selectCurrentMarket } from '../../../core/selectors/marketSelectors';
import { selectIsShort, selectReduceOnly } from '../../../core/selectors/orderFormSelectors';

export interface Banner {
  id: string;
  key: string;
  params?: Record<string, string>;
  /** The marked part opens the slippage settings. */
  opensSlippage?: boolean;
}

type Limits = { min_base_amount?: unknown; min_quote_amount?: unknown; order_quote_limit?: unknown; symbol: string; market_type?: string };
const num = (v: unknown) => Number(v) || 0;

function orderSizeBanner(s: AppState, m: Limits): Banner | null {
  if (!isLimitKind(selectOrderKind(s)) || !num(selectBaseAmount(s)) || !num(s.limitPrice)) return null;
  if (selectIsQuoteAmountExceedsMax(s))
    return { id: 'OrderSizeWarning', key: 'maximum_order_size_warning', params: { amount: String(m.order_quote_limit) } };
  if (!selectIsBaseAmountValid(s)) {
    return { id: 'OrderSizeWarning', key: 'minimum_order_size_warning', params: { amount: `${m.min_base_amount} ${getBaseSymbol(m)}` } };
  }
  if (!selectIsQuoteAmountValid(s))
    return { id: 'OrderSizeWarning', key: 'minimum_order_size_warning', params: { amount: String(m.min_quote_amount) } };
  return null;
}

function reduceOnlyBanner(s: AppState): Banner | null {
  if (!selectReduceOnly(s)) return null;
  const position = selectCurrentMarketPosition(s);
  if (!position?.position) return { id: 'ReduceOnlyNoPositionBanner', key: 'reduce_only_requires_position' };
  const sameSide = position.sign === (selectPositionAwareIsShort(s) ? -1 : 1);
  return sameSide ? { id: 'ReduceOnlyNoPositionBanner', key: 'reduce_only_same_direction' } : null;
}

export function formBanners(s: AppState): Banner[] {
  const m = selectCurrentMarket(s);
  if (!m) return [];
  const sell = selectIsShort(s);
  const kind = selectOrderKind(s);
  const sl = selectInvalidStopLossPriceText(s);
  const tp = selectInvalidTakeProfitPriceText(s);
  const list: (Banner | null | false)[] = [
    orderSizeBanner(s, m),
    reduceOnlyBanner(s),
    selectShouldShowLimitPriceWarning(s) && { id: 'ImmediateFillLimitPriceBanner', key: 'limit_price_warning' },
    selectShouldShowScalePriceWarning(s) && { id: 'ImmediateFillScalePriceBanner', key: 'scale_price_warning' },
    kind === 'scale' &&
      num(selectBaseAmount(s)) > 0 &&
      !selectIsScaleValid(s) && {
        id: 'MinimumOrderSizeScaleBanner',
        key: 'minimum_order_size_warning_scale',
        params: { minValue: String(m.min_quote_amount), minSize: `${m.min_base_amount} ${getBaseSymbol(m)}` },
      },
    selectIsSLTriggerPriceInvalid(s) && {
      id: 'SLTriggerPriceBanner',
      key: sell ? 'sl_trigger_price_below_mark_price' : 'sl_trigger_price_above_mark_price',
    },
    selectIsSLTriggerPriceBeyondLiquidation(s) && {
      id: 'SLTriggerPriceBeyondLiquidationBanner',
      key: sell ? 'sl_trigger_price_below_liq_price' : 'sl_trigger_price_above_liq_price',
    },
    selectIsTPTriggerPriceInvalid(s) && {
      id: 'TPTriggerPriceInvalidBanner',
      key: sell ? 'tp_trigger_price_above_mark_price' : 'tp_trigger_price_below_mark_price',
    },
    !!sl && 'errorText' in sl && { id: 'InvalidOrderSLPriceBanner', key: sl.errorText },
    !!sl && 'warningText' in sl && { id: 'WarningOrderTPPriceBanner', key: sl.warningText },
    !!tp && { id: 'InvalidOrderTPPriceBanner', key: tp },
    selectTooMuchSlippage(s) && { id: 'TooMuchSlippageBanner', key: 'too_much_slippage_banner', opensSlippage: true },
    selectNotEnoughLiquidity(s) && { id: 'NotEnoughLiquidityBanner', key: 'not_enough_liquidity' },
  ];
  return list.filter((b): b is Banner => !!b);
}
