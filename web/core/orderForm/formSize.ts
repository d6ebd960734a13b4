// Size, price and fill of the order in the form.
import { computeMaxAmountForKind, computeOrderMaxSize, estimateClosePnl, type Position } from '../../trading/accountMath';
import type { FeeTicks } from '../../trading/fees/feeTiers';
import { isNotEnoughLiquidity, percentDifference } from '../../trading/orderBook/marketPrice';
import type { BookLevel, MatchInfo } from '../../trading/orderBook/types';
import { computeMatchInfo } from '../../trading/orderBook/walk';
import type { OrderKind } from '../../trading/orderModel/enums';
import { buildScaleOrders, roundScaleSizes } from '../../trading/scale/scaleOrders';
import { selectIsOrderBookLoading, selectMidPrice } from '../selectors/bookSelectors';
import { selectFeeTicks } from '../selectors/feeSelectors';
import { selectCurrentMarket, selectIsCurrentMarketSpot } from '../selectors/marketSelectors';
import {
  selectIsShort,
  selectReduceOnly,
  selectScaleAverageLimitPrice,
  selectScalePriceDistribution,
  selectScaleSizeDistribution,
} from '../selectors/orderFormSelectors';
import { selectCurrentMarketMarkPrice } from '../selectors/statsSelectors';
import { createAppSelector, selectorName } from '../selectors/createAppSelector';
import { selectLimitPrice, selectOrderKind, selectPinnedInput, selectSizeInputValue, type SelectorParams } from '../selectors/params';
import type { AppState } from '../store/appStore';
import {
  selectAvailableMarginForLimitOrdersInBaseAmount,
  selectAvailableMarginForMarketOrders,
  selectCanPlaceLimitOrderFullAmount,
  selectCurrentMarketInitialMarginFraction,
  selectPriceForOrderMarginConversion,
  selectSpotAvailableToTradeLimit,
  selectSpotAvailableToTradeMarket,
} from './formMargin';
import {
  selectCurrentMarketPosition,
  selectFormAvailableLiquidity,
  selectFormBestPrice,
  selectFormBookSide,
  selectPositionAwareIsShort,
} from './formSide';

type Market = { size_decimals: number; price_decimals: number; market_id: number; market_type?: string };
const market = (s: AppState) => selectCurrentMarket(s);
const kind = (s: AppState, p?: SelectorParams) => selectOrderKind(s, p);

export const selectPerpsSliderMax = createAppSelector(
  [
    (s: AppState) => s.userTier,
    market,
    selectReduceOnly,
    selectFormAvailableLiquidity,
    selectFormBookSide,
    selectCurrentMarketMarkPrice,
    selectCurrentMarketInitialMarginFraction,
    selectCurrentMarketPosition,
    kind,
    selectPositionAwareIsShort,
    selectAvailableMarginForMarketOrders,
    selectAvailableMarginForLimitOrdersInBaseAmount,
    selectFeeTicks,
  ],
  selectorName(
    'selectPerpsSliderMax',
    (
      tierName: string | null,
      m: Market | undefined,
      reduceOnly: boolean,
      takingSideSize: number,
      levels: readonly BookLevel[],
      mark: number | null,
      fraction: number,
      position: Position | undefined,
      k: OrderKind,
      isShort: boolean,
      marketMargin: number | null,
      limitBase: number | null,
      feeTicks: FeeTicks | null,
    ) =>
      m
        ? computeOrderMaxSize({
            tierName,
            market: m,
            reduceOnly,
            takingSideSize,
            levels,
            mark,
            fraction,
            position,
            kind: k,
            isShort,
            marketMargin,
            limitBase,
            feeTicks,
          })
        : 0,
  ),
);

const selectSpotSliderMax = createAppSelector(
  [
    market,
    selectFormAvailableLiquidity,
    selectFormBookSide,
    kind,
    selectIsShort,
    selectSpotAvailableToTradeMarket,
    selectSpotAvailableToTradeLimit,
    selectPriceForOrderMarginConversion,
    selectCanPlaceLimitOrderFullAmount,
  ],
  selectorName(
    'selectSpotSliderMax',
    (
      m: Market | undefined,
      takingSideSize: number,
      levels: readonly BookLevel[],
      k: OrderKind,
      isShort: boolean,
      marketAmount: number | null,
      limitAmount: number | null,
      price: number,
      allowFullAmount: boolean,
    ) =>
      m
        ? computeMaxAmountForKind({
            market: m,
            takingSideSize,
            levels,
            kind: k,
            isShort,
            marketAmount,
            limitAmount,
            price,
            allowFullAmount,
          })
        : 0,
  ),
);

export const selectSliderMax = (s: AppState, p?: SelectorParams) =>
  selectIsCurrentMarketSpot(s) ? selectSpotSliderMax(s, p) : selectPerpsSliderMax(s, p);

const NO_MATCH: MatchInfo = { estPrice: 0, baseAmount: '', quoteAmount: '', filledBaseAmount: 0 } as MatchInfo;

export const selectMatchInfo = createAppSelector(
  [
    kind,
    selectPinnedInput,
    selectSizeInputValue,
    selectLimitPrice,
    selectMidPrice,
    selectFormBookSide,
    market,
    (s: AppState) => selectScaleAverageLimitPrice(s),
    selectSliderMax,
  ],
  selectorName(
    'selectMatchInfo',
    (
      k: OrderKind,
      pinned: 'base' | 'quote' | 'percentage',
      value: string,
      limitPrice: string,
      midPrice: number,
      levels: readonly BookLevel[],
      m: Market | undefined,
      scaleAveragePrice: number,
      sliderMax: number,
    ): MatchInfo =>
      m
        ? computeMatchInfo({
            kind: k,
            pinned,
            value,
            limitPrice: Number(limitPrice) || 0,
            midPrice: midPrice ?? 0,
            levels,
            market: m,
            scaleAveragePrice: scaleAveragePrice || 0,
            sliderMax,
          })
        : NO_MATCH,
  ),
);

export const selectEstPrice = (s: AppState, p?: SelectorParams) => selectMatchInfo(s, p).estPrice;
export const selectBaseAmount = (s: AppState, p?: SelectorParams) => selectMatchInfo(s, p).baseAmount;
export const selectQuoteAmount = (s: AppState, p?: SelectorParams) => selectMatchInfo(s, p).quoteAmount;

export const selectNotEnoughLiquidity = (s: AppState, p?: SelectorParams) =>
  isNotEnoughLiquidity(kind(s, p), selectIsOrderBookLoading(s), selectFormAvailableLiquidity(s, p), Number(selectBaseAmount(s, p)) || 0);

export function selectDerivedSliderValue(s: AppState, p?: SelectorParams): string {
  if (selectPinnedInput(s, p) === 'percentage') return selectSizeInputValue(s, p);
  const max = selectSliderMax(s, p);
  if (!max) return '0';
  const base = Number(selectBaseAmount(s, p)) || 0;
  return String(Math.round(Math.min((base / max) * 100, 100)));
}

export const selectScaleLimitOrders = createAppSelector(
  [
    (s: AppState, p?: SelectorParams) => Number(selectBaseAmount(s, p)) || 0,
    selectScalePriceDistribution,
    selectScaleSizeDistribution,
    selectIsShort,
    market,
  ],
  selectorName('selectScaleLimitOrders', (base: number, prices: number[], weights: number[], isShort: boolean, m: Market | undefined) =>
    m && prices.length ? roundScaleSizes(buildScaleOrders(base, prices, weights, isShort), base, m) : [],
  ),
);

/** The rungs in human units, for display. */
export const selectScaleLimitOrdersInBase = createAppSelector(
  [selectScaleLimitOrders, market],
  selectorName('selectScaleLimitOrdersInBase', (rungs: { baseAmount: number; price: number }[], m: Market | undefined) =>
    m ? rungs.map((r) => ({ size: r.baseAmount / 10 ** m.size_decimals, price: r.price / 10 ** m.price_decimals })) : [],
  ),
);

export const selectScaleMaxOrderCount = (s: AppState) => (s.userTier === 'premium' ? 30 : 20);

export const selectSlippage = (s: AppState, p?: SelectorParams) => percentDifference(selectEstPrice(s, p), selectFormBestPrice(s, p));

export const selectEstPositionClosePnl = (s: AppState, p?: SelectorParams) => {
  const m = market(s);
  if (!m || selectIsCurrentMarketSpot(s)) return null;
  return estimateClosePnl(
    m,
    selectFormBookSide(s, p),
    selectCurrentMarketPosition(s, p),
    selectEstPrice(s, p),
    Number(selectBaseAmount(s, p)) || 0,
  );
};
