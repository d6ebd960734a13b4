const fundingPeriods = ['1h', '8h', 'day', 'week', 'month', 'year'] as const;
export type FundingPeriod = (typeof fundingPeriods)[number];

const HOURS: Record<FundingPeriod, number> = { '1h': 1, '8h': 8, day: 24, week: 168, month: 720, year: 8760 };
// The exchange's default hourly rate reads as a round 0.01 per eight hours.
const DEFAULT_HOURLY_RATE = 0.0012;

export function scaleHourlyRate(rate: number | null | undefined, period: FundingPeriod, roundDefault = false) {
  if (rate === null || rate === undefined) return undefined;
  if (period === '8h' && roundDefault && rate === DEFAULT_HOURLY_RATE) return 0.01;
  return rate * HOURS[period];
}
