// What a liquidation record says about the account at that moment: which positions were isolated, the
// risk figures of the liquidated position before and after, and the positions and assets it held.
import { computeLiquidationPrice } from '../accountMath/liquidation';
import { marginRequirement, unrealizedPnl } from '../accountMath/basics';

type Rec = Record<string, unknown>;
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

const n = (v: unknown) => (Number.isFinite(Number(v)) ? Number(v) : 0);
const risk = (r: Rec | undefined): RiskFigures => ({
  market_id: r?.market_id === undefined ? undefined : n(r.market_id),
  collateral: n(r?.collateral),
  total_account_value: n(r?.total_account_value),
  initial_margin_req: n(r?.initial_margin_req),
  maintenance_margin_req: n(r?.maintenance_margin_req),
});
const isolatedEntries = (info: Rec | undefined) => (info?.isolated_risk_parameters ?? []) as Rec[];
/** The exchange writes an isolated entry for every market; only one with a requirement is really isolated. */
const isolatedEntryOf = (info: Rec | undefined, marketId: number) =>
  isolatedEntries(info).find((r) => n(r.market_id) === marketId && r.initial_margin_req !== '0.000000' && n(r.initial_margin_req) !== 0);

/**
 * `maintenanceFraction` and the positions' `initial_margin_fraction` are in 1/10,000; a market missing
 * from `maintenanceFraction` (spot, unknown) counts as 0.
 */
export function liquidationDetails(
  record: Rec,
  maintenanceFraction: (marketId: number) => number | undefined,
  isSpot = false,
): LiquidationDetails {
  const info = (record.info ?? {}) as Rec;
  const before = info.risk_info_before as Rec | undefined;
  const after = info.risk_info_after as Rec | undefined;
  const crossBefore = risk(before?.cross_risk_parameters as Rec | undefined);
  const marks = (info.mark_prices ?? {}) as Rec;
  const positions: LiquidatedPosition[] = ((info.positions ?? []) as Rec[])
    .filter((p) => n(p.position) !== 0)
    .map((p) => {
      const marketId = n(p.market_id);
      const size = Math.abs(n(p.position));
      const sign = n(p.sign) < 0 ? -1 : 1;
      const mark = n(marks[String(marketId)]);
      const entryPrice = n(p.avg_entry_price);
      const pnl = unrealizedPnl({ position: size, avg_entry_price: entryPrice, sign }, mark);
      const entry = isolatedEntryOf(before, marketId);
      const mmf = maintenanceFraction(marketId) ?? 0;
      const isolated = entry !== undefined;
      const allocated = isolated ? n(entry.collateral) : 0;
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
        margin: isolated ? allocated : marginRequirement(size, mark, n(p.initial_margin_fraction)),
      };
    });
  const own = n(record.market_id);
  const position = positions.find((p) => p.marketId === own);
  const sideOf = (side: Rec | undefined) =>
    position?.isolated && !isSpot
      ? risk(isolatedEntryOf(side, own) ?? isolatedEntries(side).find((r) => n(r.market_id) === own))
      : risk(side?.cross_risk_parameters as Rec | undefined);
  const prices = (info.asset_index_prices ?? {}) as Rec;
  const assets = ((info.assets ?? []) as Rec[])
    .filter((a) => n(a.margin_balance) !== 0)
    .map((a) => ({
      assetId: n(a.asset_id),
      balance: n(a.balance),
      lockedBalance: n(a.locked_balance),
      marginBalance: n(a.margin_balance),
      indexPrice: prices[String(a.asset_id)] === undefined ? null : n(prices[String(a.asset_id)]),
    }));
  return { positions, position, riskInfoBefore: sideOf(before), riskInfoAfter: sideOf(after), assets };
}
