// The equity of an account: perpetual, spot, staked, pending unstake and public-pool parts, and their sum.
import { computeCollateralValue } from '../accountMath/accountFigures';
import { QRN_ASSET_ID } from '../referenceData/constants';
import { getPoolShareValue, type ShareEntry } from './poolShares';

export interface EquityFigures {
  totalEquity: number | null;
  perpsEquity: number | null;
  spotEquity: number | null;
  poolEquity: number | null;
  stakingEquity: number | null;
  pendingUnstakedEquity: number | null;
  stakingAmount: number | null;
}

export const NO_EQUITY: EquityFigures = {
  totalEquity: null,
  perpsEquity: null,
  spotEquity: null,
  poolEquity: null,
  stakingEquity: null,
  pendingUnstakedEquity: null,
  stakingAmount: null,
};

/** Wire numbers as records carry them: numbers, or decimal texts from REST. */
type WireNumber = number | string | null | undefined;
interface AssetEntry {
  asset_id?: WireNumber;
  balance?: WireNumber;
  locked_balance?: WireNumber;
  margin_balance?: WireNumber;
}
export interface EquityAccount {
  index?: WireNumber;
  account_index?: WireNumber;
  total_asset_value?: WireNumber;
  assets?: readonly AssetEntry[];
  shares?: readonly ShareEntry[];
  pending_unlocks?: readonly { amount?: WireNumber }[];
}
export interface EquityStakingPool {
  account_index: number;
  total_shares?: WireNumber;
  total_spot_value?: WireNumber;
  assets?: readonly AssetEntry[];
}

/** The one sum every screen shows as an account's total equity. */
export const totalEquity = (
  f: Pick<EquityFigures, 'spotEquity' | 'perpsEquity' | 'stakingEquity' | 'poolEquity' | 'pendingUnstakedEquity'>,
) => (f.spotEquity ?? 0) + (f.perpsEquity ?? 0) + (f.stakingEquity ?? 0) + (f.poolEquity ?? 0) + (f.pendingUnstakedEquity ?? 0);

export const balanceOf = (pool: { assets?: readonly AssetEntry[] }, assetId: number) =>
  Number((pool.assets ?? []).find((a) => Number(a.asset_id) === assetId)?.balance ?? 0);

/** Equity of account records from their own fields (no public-pool part); empty while the staking pools load. */
export function computeAccountEquities(
  accounts: readonly EquityAccount[],
  stakingPools: readonly EquityStakingPool[] | undefined,
  indexPrices: Readonly<Record<string, number>> | null | undefined,
): Record<string, EquityFigures> {
  if (!stakingPools) return {};
  const stakingById = new Map(stakingPools.map((p) => [p.account_index, p]));
  const qrnPrice = Number(indexPrices?.[QRN_ASSET_ID] ?? 0);
  const out: Record<string, EquityFigures> = {};
  for (const a of accounts) {
    const perpsEquity = Number(a.total_asset_value ?? 0);
    // REST balances are decimal texts; the collateral sum needs numbers.
    const assets = a.assets?.map((x) => ({
      asset_id: Number(x.asset_id),
      balance: Number(x.balance ?? 0),
      locked_balance: Number(x.locked_balance ?? 0),
      margin_balance: Number(x.margin_balance ?? 0),
    }));
    const spotEquity = assets?.length ? (computeCollateralValue(indexPrices, assets) ?? 0) : 0;
    let stakingAmount = 0;
    let stakingEquity = 0;
    for (const share of a.shares ?? []) {
      const pool = stakingById.get(share.public_pool_index);
      if (!pool) continue;
      const total = Number(pool.total_shares);
      stakingAmount += getPoolShareValue([share], share.public_pool_index, balanceOf(pool, QRN_ASSET_ID), total) ?? 0;
      stakingEquity += getPoolShareValue([share], share.public_pool_index, Number(pool.total_spot_value ?? 0), total) ?? 0;
    }
    const pendingUnstakedEquity = (a.pending_unlocks ?? []).reduce((s, u) => s + Number(u.amount) * qrnPrice, 0);
    const figures = { perpsEquity, spotEquity, stakingAmount, stakingEquity, pendingUnstakedEquity, poolEquity: 0 };
    out[String(Number(a.index ?? a.account_index))] = { ...figures, totalEquity: totalEquity(figures) };
  }
  return out;
}
