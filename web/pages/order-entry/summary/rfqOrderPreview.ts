// The market order a quote request stands for, with the same figures the form would show.
import { OrderDirection } from '../../../trading/orderModel/accountEnums';
import {
  selectAvailableMarginForLimitOrders,
  selectCurrentMarketInitialMarginFraction,
  selectEstPrice,
  selectSlippage,
  selectSliderMax,
  selectUpdatedLiqPrice,
  selectUpdatedPosition,
} from '../../../core/orderForm';
import type { SelectorParams } from '../../../core/selectors/params';
import type { AppState } from '../../../core/store/appStore';
import { deriveOrderAmounts } from '../../../trading/orderBook/walk';
import { floorToDecimals } from '../../../trading/orderModel/scaledInteger';
import { selectMarketOrderPrice, selectMidPrice } from '../../../core/selectors/bookSelectors';
import { selectCurrentMarket } from '../../../core/selectors/marketSelectors';

export interface QuoteRequestAmounts {
  baseAmount?: string | number | null;
  quoteAmount?: string | number | null;
  estPrice?: number | null;
}

export interface RfqOrderPreview {
  baseAmount: string;
  quoteAmount: string;
  estPrice: number;
  maxBaseAmount: number;
  marketOrderPrice: number;
  notEnoughMargin: boolean;
  slippage: number;
  updatedLiqPrice: number | undefined;
  updatedPosition: ReturnType<typeof selectUpdatedPosition>;
}

const given = (v: unknown) => v !== undefined && v !== null && v !== '';

export function selectRfqOrderPreview(s: AppState, request?: QuoteRequestAmounts | null): RfqOrderPreview | null {
  const market = selectCurrentMarket(s);
  if (!market) return null;
  const mid = selectMidPrice(s) || 0;
  const marketOrderPrice = selectMarketOrderPrice(s);
  const price = mid || marketOrderPrice;
  const pinned: 'base' | 'quote' | 'percentage' = request ? (given(request.quoteAmount) ? 'quote' : 'base') : s.preferences.pinnedInput;
  const text = request ? String(given(request.quoteAmount) ? request.quoteAmount : (request.baseAmount ?? '')) : s.sizeInputValue;
  const params: SelectorParams = { orderType: 'market', pinnedInput: pinned, sizeInputValue: text };
  const derived = deriveOrderAmounts(pinned, text, selectSliderMax(s, params), price, market);
  const baseAmount = request && !given(request.quoteAmount) ? String(request.baseAmount ?? '') : derived.baseAmount;
  const quoteAmount = request && given(request.quoteAmount) ? String(request.quoteAmount) : derived.quoteAmount;
  const estPrice = selectEstPrice(s, params) || (request ? (request.estPrice ?? 0) : mid);

  const margin = selectAvailableMarginForLimitOrders(s) ?? 0;
  const sizingPrice = marketOrderPrice || mid;
  const leverage = 10_000 / (selectCurrentMarketInitialMarginFraction(s) || 10_000);
  const maxBaseAmount = sizingPrice && margin ? floorToDecimals((margin / sizingPrice) * leverage, market.size_decimals) : 0;
  const unit = 10 ** -market.size_decimals;
  const notEnoughMargin = (Number(baseAmount) || 0) - maxBaseAmount >= unit - unit / 1e6;

  const side = { ...params, direction: s.preferences.orderDirection };
  return {
    baseAmount,
    quoteAmount,
    estPrice,
    maxBaseAmount,
    marketOrderPrice,
    notEnoughMargin,
    slippage: selectSlippage(s, side),
    updatedLiqPrice: selectUpdatedLiqPrice(s, side),
    updatedPosition: selectUpdatedPosition(s, side),
  };
}
