// Margin the order form may use.
import {
  computeAvailableMarginForLimit,
  computeAvailableMarginForMarket,
  computeMaxOrderSizeByAsset,
  computeNetOrderMargin,
  computeOrderMarginForSide,
  computeSpotAvailableForLimit,
  type AssetBalance,
} from '../../trading/accountMath';
import { computeBaseFromQuote } from '../../trading/orderBook/walk';
import { selectMidPrice } from '../selectors/bookSelectors';
import { selectCurrentMarket, selectIsCurrentMarketSpot, selectAssetMetas } from '../selectors/marketSelectors';
import { selectScaleAverageLimitPrice } from '../selectors/orderFormSelectors';
import { selectAssetIndexPrice, selectCurrentMarketMarkPrice } from '../selectors/statsSelectors';
import { AccountTradingMode } from '../../trading/orderModel/accountEnums';
import { selectRawAssetBalances } from '../selectors/accountSelectors';
import { selectAvailableOrderMargin, selectCrossInitialMarginReq, selectCrossTotalAccountValue } from '../selectors/accountFigures';
import { selectAssetIdParam, selectLimitPrice, selectOrderKind, type SelectorParams } from '../selectors/params';
import type { AppState } from '../store/appStore';
import { selectCurrentMarketActiveOrders, selectCurrentMarketPosition, selectPositionAwareIsShort } from './formSide';

type P = SelectorParams | undefined;
type Balances = Record<string, AssetBalance>;
const balancesOf = (s: AppState, p?: P) => selectRawAssetBalances(s, p);

export function selectCurrentMarketInitialMarginFraction(s: AppState, p?: P): number {
  const position = selectCurrentMarketPosition(s, p);
  const market = selectCurrentMarket(s);
  const fallback = market?.market_type === 'perp' ? market.default_initial_margin_fraction : undefined;
  return position?.initial_margin_fraction || fallback || 10000;
}

const ratio = (s: AppState, p?: P) => selectCurrentMarketInitialMarginFraction(s, p) / 10_000;
const mark = (s: AppState) => selectCurrentMarketMarkPrice(s) ?? 0;

const selectPositionMarginOffset = (s: AppState, p?: P) =>
  computeOrderMarginForSide(
    selectIsCurrentMarketSpot(s),
    selectPositionAwareIsShort(s, p),
    ratio(s, p),
    mark(s),
    selectCurrentMarketPosition(s, p),
  );

const selectPositionOrderMarginOffset = (s: AppState, p?: P) =>
  computeNetOrderMargin(
    selectIsCurrentMarketSpot(s),
    selectPositionAwareIsShort(s, p),
    ratio(s, p),
    mark(s),
    selectCurrentMarketActiveOrders(s, p),
    selectCurrentMarketPosition(s, p),
  );

export const selectAvailableMarginForLimitOrders = (s: AppState, p?: P) =>
  computeAvailableMarginForLimit(
    selectAvailableOrderMargin(s, p),
    balancesOf(s, p),
    selectPositionOrderMarginOffset(s, p),
    selectCurrentMarketPosition(s, p),
  );

export const selectAvailableMarginForMarketOrders = (s: AppState, p?: P) =>
  computeAvailableMarginForMarket(
    selectCrossTotalAccountValue(s, p),
    selectCrossInitialMarginReq(s, p),
    balancesOf(s, p),
    selectPositionMarginOffset(s, p),
    selectCurrentMarketPosition(s, p),
  );

function spotSpend(s: AppState, p: P, freeMargin: number | null) {
  const market = selectCurrentMarket(s);
  if (!market) return null;
  const assetId = selectAssetIdParam(s, p);
  const assets = selectAssetMetas(s);
  return {
    assetSold: assets[String(assetId)],
    balances: balancesOf(s, p),
    market,
    indexPrice: selectAssetIndexPrice(s, { ...p, assetId }),
    isShort: selectPositionAwareIsShort(s, p),
    freeMargin,
  };
}

export function selectSpotAvailableToTradeMarket(s: AppState, p?: P): number | null {
  const value = selectCrossTotalAccountValue(s, p);
  const requirement = selectCrossInitialMarginReq(s, p);
  const input = spotSpend(s, p, value === null || requirement === null ? null : value - requirement);
  return input ? computeMaxOrderSizeByAsset(input) : null;
}

export function selectSpotAvailableToTradeLimit(s: AppState, p?: P): number | null {
  const input = spotSpend(s, p, selectAvailableOrderMargin(s, p));
  return input ? computeSpotAvailableForLimit(input) : null;
}

export const selectAvailableToTrade = (s: AppState, p?: P) =>
  selectIsCurrentMarketSpot(s) ? selectSpotAvailableToTradeMarket(s, p) : selectAvailableMarginForMarketOrders(s, p);

export function selectPriceForOrderMarginConversion(s: AppState, p?: P): number {
  switch (selectOrderKind(s, p)) {
    case 'market':
      return 0;
    case 'stop-loss':
    case 'take-profit':
    case 'twap':
      return selectMidPrice(s) ?? 0;
    case 'scale':
      return selectScaleAverageLimitPrice(s) || 0;
    default:
      return Number(selectLimitPrice(s, p)) || 0;
  }
}

export function selectAvailableMarginForLimitOrdersInBaseAmount(s: AppState, p?: P): number | null {
  const margin = selectAvailableMarginForLimitOrders(s, p);
  const market = selectCurrentMarket(s);
  if (margin === null || !market) return null;
  const price = selectPriceForOrderMarginConversion(s, p);
  const leverage = 10_000 / selectCurrentMarketInitialMarginFraction(s, p);
  return Number(computeBaseFromQuote(margin, price, market)) * leverage;
}

export function selectCanPlaceLimitOrderFullAmount(s: AppState, p?: P): boolean {
  const requirement = selectCrossInitialMarginReq(s, p);
  if (s.accountTradingMode === null || requirement === null) return false;
  return s.accountTradingMode === AccountTradingMode.CLASSIC || requirement === 0;
}
