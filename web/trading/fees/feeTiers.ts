import { Dec } from '../decimal';

export interface FeeTierRow {
  key: PremiumTierName;
  stakedQrn: number;
  discountPercent: string;
  maker: number;
  taker: number;
  takerLatency: string;
  latencyImprovement: string;
}

type PremiumTierName = 'premium' | 'premium_1' | 'premium_2' | 'premium_3' | 'premium_4' | 'premium_5' | 'premium_6' | 'premium_7';
export type TierName = 'standard' | PremiumTierName;

/** Premium ladder: fees as fractions of traded value, reached by staking QRN. */
export const feeTierTable: readonly FeeTierRow[] = [
  { key: 'premium', stakedQrn: 0, discountPercent: '-', maker: 0.00004, taker: 0.00028, takerLatency: '200ms', latencyImprovement: '-' },
  {
    key: 'premium_1',
    stakedQrn: 1_000,
    discountPercent: '2.5%',
    maker: 0.000039,
    taker: 0.000273,
    takerLatency: '195ms',
    latencyImprovement: '2.5%',
  },
  {
    key: 'premium_2',
    stakedQrn: 3_000,
    discountPercent: '5%',
    maker: 0.000038,
    taker: 0.000266,
    takerLatency: '190ms',
    latencyImprovement: '5%',
  },
  {
    key: 'premium_3',
    stakedQrn: 10_000,
    discountPercent: '10%',
    maker: 0.000036,
    taker: 0.000252,
    takerLatency: '180ms',
    latencyImprovement: '10%',
  },
  {
    key: 'premium_4',
    stakedQrn: 30_000,
    discountPercent: '15%',
    maker: 0.000034,
    taker: 0.000238,
    takerLatency: '170ms',
    latencyImprovement: '15%',
  },
  {
    key: 'premium_5',
    stakedQrn: 100_000,
    discountPercent: '20%',
    maker: 0.000032,
    taker: 0.000224,
    takerLatency: '160ms',
    latencyImprovement: '20%',
  },
  {
    key: 'premium_6',
    stakedQrn: 300_000,
    discountPercent: '25%',
    maker: 0.00003,
    taker: 0.00021,
    takerLatency: '150ms',
    latencyImprovement: '25%',
  },
  {
    key: 'premium_7',
    stakedQrn: 500_000,
    discountPercent: '30%',
    maker: 0.000028,
    taker: 0.000196,
    takerLatency: '140ms',
    latencyImprovement: '30%',
  },
];

export interface FeeRates {
  maker: number;
  taker: number;
}

export const feeTiers: Readonly<Record<TierName, FeeRates>> = {
  standard: { maker: 0, taker: 0 },
  ...Object.fromEntries(feeTierTable.map((row) => [row.key, { maker: row.maker, taker: row.taker }])),
} as Record<TierName, FeeRates>;

export const userTierOptions = [
  { value: 'standard', labelKey: 'quorlin_standard_tier' },
  { value: 'premium', labelKey: 'quorlin_premium_tier' },
] as const;

/** Integer fee rates in units of 10^-6. */
export interface FeeTicks {
  current_taker_fee_tick: number;
  current_maker_fee_tick: number;
}

export const feeTickToRate = (tick: number) => tick / 1_000_000;

/** Fee ticks, when the account has them, override its tier. */
export function getFeeRates(tierName: string | null | undefined, feeTicks?: FeeTicks | null): FeeRates {
  if (feeTicks) {
    return { taker: feeTickToRate(feeTicks.current_taker_fee_tick), maker: feeTickToRate(feeTicks.current_maker_fee_tick) };
  }
  return feeTiers[(tierName ?? 'standard') as TierName] ?? feeTiers.standard;
}

export interface MarketFeeFlags {
  is_maker_fee_enabled: boolean;
  is_taker_fee_enabled: boolean;
}

/** Rates an order in this market pays: the account's, unless the market does not charge that side. */
export function computeMarketFees(
  market: MarketFeeFlags | null | undefined,
  tierName: string | null | undefined,
  feeTicks?: FeeTicks | null,
): { makerFee: number; takerFee: number } {
  const rates = getFeeRates(tierName, feeTicks);
  return {
    makerFee: market?.is_maker_fee_enabled ? rates.maker : 0,
    takerFee: market?.is_taker_fee_enabled ? rates.taker : 0,
  };
}

/** A rate as a percent text with exactly 4 decimals: 0.00004 is "0.0040%". */
export function formatFeePercent(rate: number): string {
  return `${new Dec(rate).times(100).toFixed(4)}%`;
}

export const feeTierLadder = feeTierTable.map((row) => ({
  stakedQrn: row.stakedQrn,
  discountPercent: row.discountPercent,
  makerFee: formatFeePercent(row.maker),
  takerFee: formatFeePercent(row.taker),
  takerLatency: row.takerLatency,
  latencyImprovement: row.latencyImprovement,
}));

/** Highest ladder row the stake reaches; 0 when none. */
export function stakingTierIndex(stakedAmount: number): number {
  let index = 0;
  feeTierTable.forEach((row, i) => {
    if (row.stakedQrn <= stakedAmount) index = i;
  });
  return index;
}

/** Index of a tier name in the ladder; 0 for standard, empty or unknown names. */
export function feeTierIndex(tierName: string | null | undefined): number {
  const i = feeTierTable.findIndex((row) => row.key === tierName);
  return i < 0 ? 0 : i;
}

export interface NextFeeTier {
  currentIndex: number;
  nextIndex: number;
  currentTier: FeeTierRow;
  nextTier: FeeTierRow;
}

export function nextFeeTierFrom(currentIndex: number): NextFeeTier {
  const nextIndex = Math.min(currentIndex + 1, feeTierTable.length - 1);
  return { currentIndex, nextIndex, currentTier: feeTierTable[currentIndex], nextTier: feeTierTable[nextIndex] };
}
