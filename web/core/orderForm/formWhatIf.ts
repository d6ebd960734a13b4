// The position and account as they would be after the order.
import type { MarketStats } from '../../trading/referenceData/types';
import {
  addRounded,
  computeClosingPnl,
  computeEquityAfterOrder,
  computeLiquidationPrices,
  computeMaintenanceRequirement,
  computePositionDelta,
  computeTotalUnrealizedPnl,
  mergePosition,
  type Position,
} from '../../trading/accountMath';
import { resolveTpSlPrices, type SlTpInfo } from '../../trading/scale/slTpConversion';
import { selectCurrentMarketFees } from '../selectors/feeSelectors';
import { selectCurrentMarket, selectPerpsOrderBookMetas } from '../selectors/marketSelectors';
import { selectCurrentMarketMarkPrice } from '../selectors/statsSelectors';
import { MarginMode } from '../../trading/orderModel/accountEnums';
import { selectRawPositions } from '../selectors/accountSelectors';
import { selectCrossCollateral, selectLiqCollateral } from '../selectors/accountFigures';
import { createAppSelector, createAppSelectorDeep, selectorName } from '../selectors/createAppSelector';
import type { SelectorParams } from '../selectors/params';
import type { AppState } from '../store/appStore';
import type { IdMap, SlTpInput } from '../store/types';
import { selectCurrentMarketInitialMarginFraction } from './formMargin';
import { selectCurrentMarketPosition, selectPositionAwareIsShort } from './formSide';
import { selectBaseAmount, selectEstPrice } from './formSize';

type P = SelectorParams | undefined;
const market = (s: AppState) => selectCurrentMarket(s);
const base = (s: AppState, p?: P) => Number(selectBaseAmount(s, p)) || 0;

export const selectPositionDelta = createAppSelector(
  [selectCurrentMarketPosition, selectCurrentMarketInitialMarginFraction, market, selectPositionAwareIsShort, base, selectEstPrice],
  selectorName('selectPositionDelta', computePositionDelta),
);

const selectUpdatedPositions = createAppSelector(
  [selectRawPositions, selectPositionDelta, (s: AppState) => s.currentMarketId],
  selectorName('selectUpdatedPositions', (raw: IdMap<Position> | undefined, delta: Position | null, marketId: number) =>
    mergePosition((raw ?? {}) as Record<number, Position>, delta, marketId),
  ),
);
const selectUpdatedCrossPositions = createAppSelector(
  [selectUpdatedPositions],
  selectorName('selectUpdatedCrossPositions', (positions: Record<number, Position>) =>
    Object.fromEntries(Object.entries(positions).filter(([, p]) => p.margin_mode === MarginMode.CROSS)),
  ),
);
export const selectUpdatedPosition = (s: AppState, p?: P) => selectUpdatedPositions(s, p)[s.currentMarketId];

const perpsStats = (s: AppState) => s.perpsMarketsStats;
const selectUpdatedPositionsMarkPrices = createAppSelectorDeep(
  [selectUpdatedPositions, perpsStats],
  selectorName('selectUpdatedPositionsMarkPrices', (positions: Record<number, Position>, stats: IdMap<MarketStats>) => {
    const out: Record<string, number> = {};
    for (const id of Object.keys(positions)) {
      const mark = stats[id]?.mark_price;
      if (typeof mark === 'number') out[id] = mark;
    }
    return out;
  }),
);
/** @public */
export const selectUpdatedTotalUnrealizedPnl = createAppSelector(
  [selectUpdatedPositionsMarkPrices, selectUpdatedPositions],
  selectorName('selectUpdatedTotalUnrealizedPnl', computeTotalUnrealizedPnl),
);
const selectUpdatedCrossUnrealizedPnl = createAppSelector(
  [selectUpdatedPositionsMarkPrices, selectUpdatedCrossPositions],
  selectorName('selectUpdatedCrossUnrealizedPnl', computeTotalUnrealizedPnl),
);

const selectRealizedPnl = createAppSelector(
  [selectPositionDelta, selectCurrentMarketPosition],
  selectorName('selectRealizedPnl', computeClosingPnl),
);

const takerFee = (s: AppState) => selectCurrentMarketFees(s).takerFee;
const selectUpdatedCrossCollateral = createAppSelector(
  [selectCrossCollateral, selectRealizedPnl, selectCurrentMarketMarkPrice, selectPositionDelta, takerFee, selectCurrentMarketPosition],
  selectorName('selectUpdatedCrossCollateral', computeEquityAfterOrder),
);
/** @public */
export const selectUpdatedCrossTotalAccountValue = createAppSelector(
  [selectUpdatedCrossCollateral, selectUpdatedCrossUnrealizedPnl],
  selectorName('selectUpdatedCrossTotalAccountValue', addRounded),
);
const perpsRisk = (s: AppState) => selectPerpsOrderBookMetas(s);
const selectUpdatedCrossMaintenanceMarginReq = createAppSelector(
  [selectUpdatedPositionsMarkPrices, perpsRisk, selectUpdatedCrossPositions],
  selectorName('selectUpdatedCrossMaintenanceMarginReq', computeMaintenanceRequirement),
);
// The liquidation value moves by what the order does to the collateral.
const selectUpdatedLiquidationValue = createAppSelector(
  [selectLiqCollateral, selectCrossCollateral, selectUpdatedCrossCollateral, selectUpdatedCrossUnrealizedPnl],
  selectorName('selectUpdatedLiquidationValue', (liq: number | null, cross: number | null, updated: number | null, pnl: number | null) =>
    liq === null || cross === null || updated === null ? null : addRounded(liq + (updated - cross), pnl),
  ),
);
const selectUpdatedLiqPrices = createAppSelector(
  [
    selectUpdatedPositionsMarkPrices,
    perpsRisk,
    selectUpdatedLiquidationValue,
    selectUpdatedCrossMaintenanceMarginReq,
    selectUpdatedPositions,
  ],
  selectorName('selectUpdatedLiqPrices', computeLiquidationPrices),
);
export const selectUpdatedLiqPrice = (s: AppState, p?: P): number | undefined => selectUpdatedLiqPrices(s, p)[s.currentMarketId];

function slTpInfo(which: 'stopLoss' | 'takeProfit') {
  return createAppSelector(
    [
      base,
      (s: AppState) => s[which],
      selectCurrentMarketInitialMarginFraction,
      selectPositionAwareIsShort,
      selectEstPrice,
      (s: AppState) => market(s)?.price_decimals ?? 0,
    ],
    selectorName(
      which === 'stopLoss' ? 'selectStopLossInfo' : 'selectTakeProfitInfo',
      (orderSize: number, slTp: SlTpInput, fraction: number, isShort: boolean, referencePrice: number, priceDecimals: number): SlTpInfo =>
        resolveTpSlPrices({
          orderSize,
          slTp,
          leverage: 10_000 / fraction,
          isShort,
          referencePrice,
          priceDecimals,
          isSL: which === 'stopLoss',
        }),
    ),
  );
}
export const selectStopLossInfo = slTpInfo('stopLoss');
export const selectTakeProfitInfo = slTpInfo('takeProfit');
