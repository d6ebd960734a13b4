import { EXCLUDED_ASSET_ID, USDC_ASSET_ID } from '../referenceData/constants';
import { floorToDecimals } from '../orderModel/scaledInteger';
import { marginRequirement, unrealizedPnl } from './basics';
import {
  listOf,
  priceOf,
  type AssetBalance,
  type AssetRisk,
  type ById,
  type Collection,
  type PerpMarketRisk,
  type Position,
} from './types';

type Prices = ById<number | null | undefined>;

function weightedCollateral(
  assets: ById<AssetRisk> | null | undefined,
  balances: Collection<AssetBalance> | null | undefined,
  indexPrices: Prices | null | undefined,
  weight: (asset: AssetRisk) => number,
): number | null {
  if (!balances) return null;
  let sum = 0;
  for (const b of listOf(balances)) {
    const asset = assets?.[b.asset_id];
    if (!asset) continue;
    sum += b.margin_balance * (priceOf(indexPrices, b.asset_id) ?? 0) * weight(asset);
  }
  return sum;
}

/** Cross collateral: margin balances at loan-to-value. */
export function computeBorrowCollateral(
  assets: ById<AssetRisk> | null | undefined,
  balances: Collection<AssetBalance> | null | undefined,
  indexPrices: Prices | null | undefined,
): number | null {
  return weightedCollateral(assets, balances, indexPrices, (a) => Number(a.loan_to_value));
}

export function computeLiquidationCollateral(
  assets: ById<AssetRisk> | null | undefined,
  balances: Collection<AssetBalance> | null | undefined,
  indexPrices: Prices | null | undefined,
): number | null {
  return weightedCollateral(assets, balances, indexPrices, (a) => Number(a.liquidation_threshold));
}

/** Spot equity. USDC counts its balance only; the excluded asset never counts. */
export function computeCollateralValue(
  indexPrices: Prices | null | undefined,
  balances: Collection<Pick<AssetBalance, 'asset_id' | 'balance' | 'margin_balance'>> | null | undefined,
): number | null {
  if (!balances) return null;
  let sum = 0;
  for (const b of listOf(balances)) {
    if (b.asset_id === EXCLUDED_ASSET_ID) continue;
    const amount = b.asset_id === USDC_ASSET_ID ? b.balance : b.balance + b.margin_balance;
    sum += amount * (priceOf(indexPrices, b.asset_id) ?? 0);
  }
  return sum;
}

export function computeTotalUnrealizedPnl(
  marks: Prices | null | undefined,
  positions: Collection<Position> | null | undefined,
): number | null {
  if (!positions) return null;
  let sum = 0;
  for (const p of listOf(positions)) {
    const mark = priceOf(marks, p.market_id);
    if (mark !== undefined) sum += unrealizedPnl(p, mark);
  }
  return sum;
}

export function usdcBalance(balances: Collection<AssetBalance> | null | undefined): AssetBalance | undefined {
  return listOf(balances).find((b) => b.asset_id === USDC_ASSET_ID);
}

export function computePerpsEquity(
  totalAllocatedMargin: number | null | undefined,
  totalUnrealizedPnl: number | null | undefined,
  balances: Collection<AssetBalance> | null | undefined,
): number | null {
  if (totalAllocatedMargin == null || totalUnrealizedPnl == null || !balances) return null;
  return floorToDecimals(totalAllocatedMargin + (usdcBalance(balances)?.margin_balance ?? 0) + totalUnrealizedPnl, 2);
}

export function computeInitialRequirement(
  marks: Prices | null | undefined,
  positions: Collection<Position> | null | undefined,
): number | null {
  if (!positions) return null;
  let sum = 0;
  for (const p of listOf(positions)) sum += marginRequirement(p.position, priceOf(marks, p.market_id) ?? 0, p.initial_margin_fraction);
  return sum;
}

export function computeMaintenanceRequirement(
  marks: Prices | null | undefined,
  markets: ById<PerpMarketRisk> | null | undefined,
  positions: Collection<Position> | null | undefined,
): number | null {
  if (!positions) return null;
  let sum = 0;
  for (const p of listOf(positions)) {
    const market = markets?.[p.market_id];
    if (!market) continue;
    sum += marginRequirement(p.position, priceOf(marks, p.market_id) ?? 0, market.maintenance_margin_fraction);
  }
  return sum;
}

export function computeMarginUsage(value: number | null | undefined, requirement: number | null | undefined): number | null {
  if (value == null || requirement == null) return null;
  if (requirement === 0) return 0;
  if (value <= -0.01) return Number.POSITIVE_INFINITY;
  const usage = (requirement / value) * 100;
  return Number.isNaN(usage) ? null : usage;
}

export function computeLeverage(
  value: number | null | undefined,
  marks: Prices | null | undefined,
  positions: Collection<Position> | null | undefined,
): number | null {
  if (!value || !positions) return null;
  let notional = 0;
  for (const p of listOf(positions)) notional += p.position * (priceOf(marks, p.market_id) ?? 0);
  return notional / value;
}
