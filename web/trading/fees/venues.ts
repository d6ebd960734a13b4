import { feeTiers, type TierName } from './feeTiers';

interface VolumeFeeRow {
  minVolume: number;
  taker: number;
  maker: number;
}

export type Venue = 'hyperliquid' | 'binance' | 'bybit';

export const feeComparisonVenues: readonly { key: Venue; label: string }[] = [
  { key: 'hyperliquid', label: 'Hyperliquid' },
  { key: 'binance', label: 'Binance' },
  { key: 'bybit', label: 'Bybit' },
];

// Published schedules of the other venues, by 30-day volume in USD.
const venueFeeSchedules: Readonly<Record<Venue, readonly VolumeFeeRow[]>> = {
  hyperliquid: [
    { minVolume: 0, taker: 0.00045, maker: 0.00015 },
    { minVolume: 5_000_000, taker: 0.0004, maker: 0.00012 },
    { minVolume: 25_000_000, taker: 0.00035, maker: 0.00008 },
    { minVolume: 100_000_000, taker: 0.0003, maker: 0.00004 },
    { minVolume: 500_000_000, taker: 0.00028, maker: 0 },
    { minVolume: 2_000_000_000, taker: 0.00026, maker: 0 },
    { minVolume: 7_000_000_000, taker: 0.00024, maker: 0 },
  ],
  binance: [
    { minVolume: 0, taker: 0.0005, maker: 0.0002 },
    { minVolume: 15_000_000, taker: 0.0004, maker: 0.00016 },
    { minVolume: 50_000_000, taker: 0.00035, maker: 0.00014 },
    { minVolume: 100_000_000, taker: 0.00032, maker: 0.00012 },
    { minVolume: 600_000_000, taker: 0.0003, maker: 0.0001 },
    { minVolume: 1_000_000_000, taker: 0.00027, maker: 0.00008 },
    { minVolume: 2_500_000_000, taker: 0.00025, maker: 0.00006 },
    { minVolume: 5_000_000_000, taker: 0.00022, maker: 0.00004 },
    { minVolume: 12_500_000_000, taker: 0.0002, maker: 0.00002 },
    { minVolume: 25_000_000_000, taker: 0.00017, maker: 0 },
  ],
  bybit: [{ minVolume: 0, taker: 0.00055, maker: 0.0002 }],
};

function lookupVolumeTierFee(volume: number, side: 'maker' | 'taker', schedule: readonly VolumeFeeRow[]): number | null {
  let rate: number | null = null;
  for (const row of schedule) if (row.minVolume <= volume) rate = row[side];
  return rate;
}

export function getVenueFees(venue: Venue, volume: number | null | undefined): { maker: number | null; taker: number | null } {
  if (volume === null || volume === undefined) return { maker: null, taker: null };
  const schedule = venueFeeSchedules[venue];
  return { maker: lookupVolumeTierFee(volume, 'maker', schedule), taker: lookupVolumeTierFee(volume, 'taker', schedule) };
}

/** What the account saves against the mean taker cost of the other venues. */
export function computeFeeSavings({
  selectedVolume,
  userTier,
}: {
  selectedVolume: number | null | undefined;
  userTier?: string | null;
}): number | null {
  if (selectedVolume === null || selectedVolume === undefined) return null;
  const costs = feeComparisonVenues
    .map(({ key }) => getVenueFees(key, selectedVolume).taker)
    .filter((rate): rate is number => rate !== null)
    .map((rate) => selectedVolume * rate);
  if (costs.length === 0) return null;
  const mean = costs.reduce((a, b) => a + b, 0) / costs.length;
  const own = (feeTiers[(userTier ?? 'standard') as TierName] ?? feeTiers.standard).taker;
  return mean - selectedVolume * own;
}
