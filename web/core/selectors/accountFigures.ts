// Account figures: each one selector over smaller ones, with the formulas of the trading math.
import {
  addRounded,
  clampToUsdcMargin,
  computeAssetAvailableBalances,
  computeAvailableToTrade,
  computeBorrowCollateral,
  computeCollateralValue,
  computeInitialRequirement,
  computeLeverage,
  computeLiquidationCollateral,
  computeLiquidationPrices,
  computeMaintenanceRequirement,
  computeMarginUsage,
  computePerpsEquity,
  computeTotalUnrealizedPnl,
  computeTransferableAmount,
  computeWithdrawableUsdc,
  type AssetBalance,
  type AssetRisk,
  type PerpMarketRisk,
  type Position,
} from '../../trading/accountMath';
import { computePortfolioRisk } from '../../trading/risk';
import { selectAssetMetas, selectPerpsOrderBookMetas } from './marketSelectors';
import { selectAssetIndexPrices } from './statsSelectors';
import { selectRwaCoins } from './tokenSelectors';
import type { AppState } from '../store/appStore';
import type { ExchangeRecord, IdMap } from '../store/types';
import type { MarketStats } from '../../trading/referenceData/types';
import type { OrderRecord } from '../../trading/presentation/types';
import {
  selectActiveOrders,
  selectCrossPositions,
  selectPositions,
  selectPositionsLoading,
  selectRawAssetBalances,
  selectRawPositions,
  selectTotalAllocatedMargin,
} from './accountSelectors';
import { createAppSelector, createAppSelectorDeep, selectorName } from './createAppSelector';
import { selectAssetIdParam, selectMarketIdParam } from './params';

type Prices = Record<string, number>;
type Balances = IdMap<AssetBalance>;

const selectPerpsStats = (s: AppState) => s.perpsMarketsStats;
const selectAccountLimits = (s: AppState) => s.accountLimits;

function pricesOf(stats: IdMap<MarketStats>, ids: Iterable<string>, field: 'mark_price' | 'mid_price'): Prices {
  const out: Prices = {};
  for (const id of ids) {
    const price = stats[id]?.[field];
    if (typeof price === 'number' && Number.isFinite(price)) out[id] = price;
  }
  return out;
}

const limitNumber = (key: string) => (limits: ExchangeRecord | null) => Number(limits?.[key] ?? 0) || 0;
export const selectEffectiveQrn = createAppSelector(
  [selectAccountLimits],
  selectorName('selectEffectiveQrn', limitNumber('effective_qrn_stakes')),
);
export const selectLeasedQrn = createAppSelector([selectAccountLimits], selectorName('selectLeasedQrn', limitNumber('leased_qrn')));
export const selectTotalEffectiveQrn = createAppSelector(
  [selectEffectiveQrn, selectLeasedQrn],
  selectorName('selectTotalEffectiveQrn', (a: number, b: number) => a + b),
);

export const selectPositionsMarkPrices = createAppSelectorDeep(
  [selectPositions, selectPerpsStats],
  selectorName('selectPositionsMarkPrices', (p: IdMap<Position>, stats: IdMap<MarketStats>) =>
    pricesOf(stats, Object.keys(p), 'mark_price'),
  ),
);
export const selectPositionsMidPrices = createAppSelectorDeep(
  [selectPositions, selectPerpsStats],
  selectorName('selectPositionsMidPrices', (p: IdMap<Position>, stats: IdMap<MarketStats>) => pricesOf(stats, Object.keys(p), 'mid_price')),
);
/** The price a position's profit is valued at: the mid for real-world assets, else the mark. */
export const selectPositionsPnlPrices = createAppSelectorDeep(
  [selectPositionsMarkPrices, selectPositionsMidPrices, selectPerpsOrderBookMetas, selectRwaCoins],
  selectorName(
    'selectPositionsPnlPrices',
    (marks: Prices, mids: Prices, markets: Record<string, { symbol: string }>, rwa: ReadonlySet<string>): Prices => {
      const out: Prices = {};
      for (const id of new Set([...Object.keys(marks), ...Object.keys(mids)])) {
        const price = rwa.has(markets[id]?.symbol) ? mids[id] : marks[id];
        if (price !== undefined) out[id] = price;
      }
      return out;
    },
  ),
);
const marketsWithOrders = (orders: IdMap<OrderRecord[]>) => Object.keys(orders).filter((id) => orders[id].length > 0);
/** @public */
export const selectActiveOrdersMarkPrices = createAppSelectorDeep(
  [selectActiveOrders, selectPerpsStats],
  selectorName('selectActiveOrdersMarkPrices', (o: IdMap<OrderRecord[]>, stats: IdMap<MarketStats>) =>
    pricesOf(stats, marketsWithOrders(o), 'mark_price'),
  ),
);
const selectOrderMarginMarkPrices = createAppSelectorDeep(
  [selectActiveOrders, selectPositions, (s: AppState) => s.currentMarketId, selectPerpsStats],
  selectorName('selectOrderMarginMarkPrices', (o: IdMap<OrderRecord[]>, p: IdMap<Position>, current: number, stats: IdMap<MarketStats>) =>
    pricesOf(stats, new Set([...marketsWithOrders(o), ...Object.keys(p), String(current)]), 'mark_price'),
  ),
);

const balancesP = (s: AppState, p?: Parameters<typeof selectRawAssetBalances>[1]) => selectRawAssetBalances(s, p);

export const selectSpotEquity = createAppSelector(
  [selectAssetIndexPrices, balancesP],
  selectorName('selectSpotEquity', computeCollateralValue),
);
const selectCrossUnrealizedPnl = createAppSelector(
  [selectPositionsMarkPrices, selectCrossPositions],
  selectorName('selectCrossUnrealizedPnl', computeTotalUnrealizedPnl),
);
export const selectTotalUnrealizedPnl = createAppSelector(
  [selectPositionsMarkPrices, selectRawPositions],
  selectorName('selectTotalUnrealizedPnl', computeTotalUnrealizedPnl),
);
/** @public */
export const selectLongShortPositions = createAppSelector(
  [selectRawPositions],
  selectorName('selectLongShortPositions', (raw: IdMap<Position> | undefined) => {
    const sellPositionsObj: IdMap<Position> = {};
    const buyPositionsObj: IdMap<Position> = {};
    for (const [id, p] of Object.entries(raw ?? {})) {
      if (!p.position) continue;
      (p.sign < 0 ? sellPositionsObj : buyPositionsObj)[id] = p;
    }
    return { sellPositionsObj, buyPositionsObj };
  }),
);
export const selectPerpsEquity = createAppSelector(
  [selectTotalAllocatedMargin, selectTotalUnrealizedPnl, balancesP],
  selectorName('selectPerpsEquity', computePerpsEquity),
);
export const selectCrossInitialMarginReq = createAppSelector(
  [selectPositionsMarkPrices, selectCrossPositions],
  selectorName('selectCrossInitialMarginReq', computeInitialRequirement),
);
const perpsRisk = (s: AppState) => selectPerpsOrderBookMetas(s);
export const selectCrossMaintenanceMarginReq = createAppSelector(
  [selectPositionsMarkPrices, perpsRisk, selectCrossPositions],
  selectorName('selectCrossMaintenanceMarginReq', computeMaintenanceRequirement),
);
export const selectInitialMarginFraction = createAppSelector(
  [perpsRisk, (s: AppState, p?: Parameters<typeof selectRawPositions>[1]) => selectRawPositions(s, p), selectMarketIdParam],
  selectorName(
    'selectInitialMarginFraction',
    (markets: IdMap<PerpMarketRisk>, raw: IdMap<Position> | undefined, id: number) =>
      raw?.[String(id)]?.initial_margin_fraction ?? markets[String(id)]?.default_initial_margin_fraction ?? 0,
  ),
);

const assetRisk = (s: AppState) => selectAssetMetas(s);
export const selectLiqCollateral = createAppSelector(
  [assetRisk, balancesP, selectAssetIndexPrices],
  selectorName('selectLiqCollateral', computeLiquidationCollateral),
);
export const selectCrossCollateral = createAppSelector(
  [assetRisk, balancesP, selectAssetIndexPrices],
  selectorName('selectCrossCollateral', computeBorrowCollateral),
);
const selectTotalAccountLiquidationValue = createAppSelector(
  [selectLiqCollateral, selectCrossUnrealizedPnl],
  selectorName('selectTotalAccountLiquidationValue', addRounded),
);
export const selectCrossTotalAccountValue = createAppSelector(
  [selectCrossCollateral, selectCrossUnrealizedPnl],
  selectorName('selectCrossTotalAccountValue', addRounded),
);
export const selectCrossLeverage = createAppSelector(
  [selectCrossTotalAccountValue, selectPositionsMarkPrices, selectCrossPositions],
  selectorName('selectCrossLeverage', computeLeverage),
);
export const selectCrossInitialMarginUsage = createAppSelector(
  [selectCrossTotalAccountValue, selectCrossInitialMarginReq],
  selectorName('selectCrossInitialMarginUsage', computeMarginUsage),
);
export const selectCrossMaintenanceMarginUsage = createAppSelector(
  [selectTotalAccountLiquidationValue, selectCrossMaintenanceMarginReq],
  selectorName('selectCrossMaintenanceMarginUsage', computeMarginUsage),
);

export const selectAvailableOrderMargin = createAppSelector(
  [
    perpsRisk,
    selectOrderMarginMarkPrices,
    selectPositions,
    selectActiveOrders,
    assetRisk,
    balancesP,
    selectAssetIndexPrices,
    selectCrossTotalAccountValue,
    selectCrossInitialMarginReq,
  ],
  selectorName(
    'selectAvailableOrderMargin',
    (
      markets: IdMap<PerpMarketRisk>,
      marks: Prices,
      positions: IdMap<Position>,
      activeOrders: IdMap<OrderRecord[]>,
      assets: IdMap<AssetRisk>,
      bal: Balances | undefined,
      indexPrices: Record<number, number>,
      value: number | null,
      requirement: number | null,
    ) =>
      computeAvailableToTrade({
        markets,
        marks,
        positions,
        activeOrders,
        assets,
        balances: bal,
        indexPrices,
        value,
        requirement,
      }),
  ),
);

export const selectTransferableAmount = createAppSelector(
  [selectCrossTotalAccountValue, selectCrossInitialMarginReq, selectAssetIndexPrices, balancesP, assetRisk, selectAssetIdParam],
  selectorName(
    'selectTransferableAmount',
    (
      value: number | null,
      requirement: number | null,
      indexPrices: Record<number, number>,
      bal: Balances | undefined,
      assets: IdMap<AssetRisk>,
      assetId: number,
    ) => {
      const asset = assets[String(assetId)];
      if (!asset) return null;
      return computeTransferableAmount(value, requirement, indexPrices?.[assetId], bal?.[String(assetId)], asset);
    },
  ),
);
export const selectClassicAvailablePerpsUSDCToTransfer = createAppSelector(
  [selectAvailableOrderMargin, balancesP],
  selectorName('selectClassicAvailablePerpsUSDCToTransfer', clampToUsdcMargin),
);
export const selectAvailableBalancesToTransfer = createAppSelector(
  [assetRisk, balancesP, selectAssetIndexPrices, selectAvailableOrderMargin],
  selectorName('selectAvailableBalancesToTransfer', computeAssetAvailableBalances),
);
export const selectAvailableBalanceToTransfer = createAppSelector(
  [selectAvailableBalancesToTransfer, selectAssetIdParam],
  selectorName('selectAvailableBalanceToTransfer', (map: Record<number, number | null>, assetId: number) => map[assetId] ?? null),
);
export const selectAvailablePublicPoolBalance = createAppSelector(
  [selectCrossTotalAccountValue, selectCrossInitialMarginReq, balancesP],
  selectorName('selectAvailablePublicPoolBalance', computeWithdrawableUsdc),
);

export const selectLiqPrices = createAppSelector(
  [selectPositionsMarkPrices, perpsRisk, selectTotalAccountLiquidationValue, selectCrossMaintenanceMarginReq, selectRawPositions],
  selectorName('selectLiqPrices', computeLiquidationPrices),
);
export const selectLiqPrice = createAppSelector(
  [selectLiqPrices, selectMarketIdParam],
  selectorName('selectLiqPrice', (prices: Record<number, number>, id: number) => prices[id]),
);
export const selectRiskManagementInfo = createAppSelector(
  [selectPositions, selectPositionsLoading, selectPositionsMarkPrices, selectLiqPrices],
  selectorName('selectRiskManagementInfo', (positions: IdMap<Position>, loading: boolean, marks: Prices, liq: Record<number, number>) =>
    computePortfolioRisk(positions, loading, marks, liq),
  ),
);
