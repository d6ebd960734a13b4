// What a liquidation record says about the account at that moment: which positions were isolated, the
// risk figures of the liquidated position before and after, and the positions and assets it held.
import { computeLiquidationPrice } from '../accountMath/liquidation';
import { marginRequirement, unrealizedPnl } from '../accountMath/basics';

// The record as its answer arrives, decimal texts already numbers; a figure the exchange left out
// reads as 0.
interface LiquidationRiskParameters {
  market_id: number;
  collateral: number;
  total_account_value: number;
  initial_margin_req: number;
  maintenance_margin_req: number;
}
interface LiquidationRiskInfo {
  cross_risk_parameters?: LiquidationRiskParameters | null;
  isolated_risk_parameters?: readonly LiquidationRiskParameters[];
}
export interface LiquidationRecord {
  market_id: number;
  info?: {
    positions?: readonly { market_id: number; sign: number; position: number; avg_entry_price: number; initial_margin_fraction: number }[];
    risk_info_before?: LiquidationRiskInfo | null;
    risk_info_after?: LiquidationRiskInfo | null;
    mark_prices?: Readonly<Record<string, number>> | null;
    assets?: readonly { asset_id: number; balance: number; locked_balance: number; margin_balance: number }[];
    asset_index_prices?: Readonly<Record<string, number>> | null;
  } | null;
}
export interface RiskFigures {
  market_id?: number;
  collateral: number;
  total_account_value: number;
  initial_margin_req: number;
  maintenance_margin_req: number;
}
export interface LiquidatedPosition {
  marketId: number;
  sign: number;
  size: number;
  entryPrice: number;
  mark: number;
  value: number;
  unrealizedPnl: number;
  isolated: boolean;
  liquidationPrice: number | null;
  margin: number;
}
export interface LiquidatedAsset {
  assetId: number;
  balance: number;
  lockedBalance: number;
  marginBalance: number;
  indexPrice: number | null;
}
export interface LiquidationDetails {
  positions: LiquidatedPosition[];
  position: LiquidatedPosition | undefined;
  riskInfoBefore: RiskFigures;
  riskInfoAfter: RiskFigures;
  assets: LiquidatedAsset[];
}

const orZero = (v: number | undefined) => (v !== undefined && Number.isFinite(v) ? v : 0);
const risk = (r: LiquidationRiskParameters | null | undefined): RiskFigures => ({
  market_id: r?.market_id,
  collateral: orZero(r?.collateral),
  total_account_value: orZero(r?.total_account_value),
  initial_margin_req: orZero(r?.initial_margin_req),
  maintenance_margin_req: orZero(r?.maintenance_margin_req),
});
const isolatedEntries = (info: LiquidationRiskInfo | null | undefined) => info?.isolated_risk_parameters ?? [];
/** The exchange writes an isolated entry for every market; only one with a requirement is really isolated. */
const isolatedEntryOf = (info: LiquidationRiskInfo | null | undefined, marketId: number) =>
  isolatedEntries(info).find((r) => r.market_id === marketId && orZero(r.initial_margin_req) !== 0);

/**
 * `maintenanceFraction` and the positions' `initial_margin_fraction` are in 1/10,000; a market missing
 * from `maintenanceFraction` (spot, unknown) counts as 0.
 */
export function liquidationDetails(
  record: LiquidationRecord,
  maintenanceFraction: (marketId: number) => number | undefined,
  isSpot = false,
): LiquidationDetails {
  const info = record.info ?? {};
  const before = info.risk_info_before;
  const after = info.risk_info_after;
  const crossBefore = risk(before?.cross_risk_parameters);
  const marks = info.mark_prices ?? {};
  const positions: LiquidatedPosition[] = (info.positions ?? [])
    .filter((p) => orZero(p.position) !== 0)
    .map((p) => {
      const marketId = p.market_id;
      const size = Math.abs(orZero(p.position));
      const sign = orZero(p.sign) < 0 ? -1 : 1;
      const mark = orZero(marks[String(marketId)]);
      const entryPrice = orZero(p.avg_entry_price);
      const pnl = unrealizedPnl({ position: size, avg_entry_price: entryPrice, sign }, mark);
      const entry = isolatedEntryOf(before, marketId);
      const mmf = maintenanceFraction(marketId) ?? 0;
      const isolated = entry !== undefined;
      const allocated = isolated ? orZero(entry.collateral) : 0;
      const liquidationPrice = isolated
        ? computeLiquidationPrice(
            { position: size, sign },
            mark,
            { maintenance_margin_fraction: mmf },
            allocated + pnl,
            marginRequirement(size, mark, mmf),
          )
        : computeLiquidationPrice(
            { position: size, sign },
            mark,
            { maintenance_margin_fraction: mmf },
            crossBefore.total_account_value,
            crossBefore.maintenance_margin_req,
          );
      return {
        marketId,
        sign,
        size,
        entryPrice,
        mark,
        value: size * mark,
        unrealizedPnl: pnl,
        isolated,
        liquidationPrice: mark > 0 ? liquidationPrice : null,
        margin: isolated ? allocated : marginRequirement(size, mark, orZero(p.initial_margin_fraction)),
      };
    });
  const own = record.market_id;
  const position = positions.find((p) => p.marketId === own);
  const sideOf = (side: LiquidationRiskInfo | null | undefined) =>
    position?.isolated && !isSpot
      ? risk(isolatedEntryOf(side, own) ?? isolatedEntries(side).find((r) => r.market_id === own))
      : risk(side?.cross_risk_parameters);
  const prices = info.asset_index_prices ?? {};
  const assets = (info.assets ?? [])
    .filter((a) => orZero(a.margin_balance) !== 0)
    .map((a) => ({
      assetId: a.asset_id,
      balance: orZero(a.balance),
      lockedBalance: orZero(a.locked_balance),
      marginBalance: orZero(a.margin_balance),
      indexPrice: prices[String(a.asset_id)] === undefined ? null : orZero(prices[String(a.asset_id)]),
    }));
  return { positions, position, riskInfoBefore: sideOf(before), riskInfoAfter: sideOf(after), assets };
}
