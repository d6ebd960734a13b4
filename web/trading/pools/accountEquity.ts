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

// Account and pool records as the exchange's answers arrive, decimals already numbers.
interface AssetEntry {
  asset_id: number;
  balance: number;
  margin_balance: number;
}
interface EquityAccount {
  index?: number;
  account_index?: number;
  total_asset_value?: number;
  assets?: readonly AssetEntry[];
  shares?: readonly ShareEntry[];
  pending_unlocks?: readonly { amount: number }[];
}
interface EquityStakingPool {
  account_index: number;
  total_shares: number;
  total_spot_value?: number;
  assets?: readonly AssetEntry[];
}

/** The one sum every screen shows as an account's total equity. */
export const totalEquity = (
  f: Pick<EquityFigures, 'spotEquity' | 'perpsEquity' | 'stakingEquity' | 'poolEquity' | 'pendingUnstakedEquity'>,
) => (f.spotEquity ?? 0) + (f.perpsEquity ?? 0) + (f.stakingEquity ?? 0) + (f.poolEquity ?? 0) + (f.pendingUnstakedEquity ?? 0);

export const balanceOf = (pool: { assets?: readonly AssetEntry[] }, assetId: number) =>
  pool.assets?.find((a) => a.asset_id === assetId)?.balance ?? 0;

/** Equity of account records from their own fields (no public-pool part); empty while the staking pools load. */
export function computeAccountEquities(
  accounts: readonly EquityAccount[],
  stakingPools: readonly EquityStakingPool[] | undefined,
  indexPrices: Readonly<Record<string, number>> | null | undefined,
): Record<string, EquityFigures> {
  if (!stakingPools) return {};
  const stakingById = new Map(stakingPools.map((p) => [p.account_index, p]));
  const qrnPrice = indexPrices?.[QRN_ASSET_ID] ?? 0;
  const out: Record<string, EquityFigures> = {};
  for (const a of accounts) {
    const perpsEquity = a.total_asset_value ?? 0;
    const spotEquity = a.assets?.length ? (computeCollateralValue(indexPrices, a.assets) ?? 0) : 0;
    let stakingAmount = 0;
    let stakingEquity = 0;
    for (const share of a.shares ?? []) {
      const pool = stakingById.get(share.public_pool_index);
      if (!pool) continue;
      const total = pool.total_shares;
      stakingAmount += getPoolShareValue([share], share.public_pool_index, balanceOf(pool, QRN_ASSET_ID), total) ?? 0;
      stakingEquity += getPoolShareValue([share], share.public_pool_index, pool.total_spot_value ?? 0, total) ?? 0;
    }
    const pendingUnstakedEquity = (a.pending_unlocks ?? []).reduce((s, u) => s + u.amount * qrnPrice, 0);
    const figures = { perpsEquity, spotEquity, stakingAmount, stakingEquity, pendingUnstakedEquity, poolEquity: 0 };
    out[String(a.index ?? a.account_index)] = { ...figures, totalEquity: totalEquity(figures) };
  }
  return out;
}
