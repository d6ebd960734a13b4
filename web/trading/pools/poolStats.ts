// A pool's statistics over its daily returns, and the exchange pool's monthly and quarterly returns.

export interface PoolStatistics {
  sharpeRatio: number | null;
  averageDailyReturn: number; // percent
  volatility: number; // percent
  maxDrawdown: number; // percent
}

/** Mean and population deviation of the daily returns (fractions); drawdown of the wealth they compound to. */
export function poolStatistics(dailyReturns: readonly number[]): PoolStatistics {
  const n = dailyReturns.length;
  if (n === 0) return { sharpeRatio: null, averageDailyReturn: 0, volatility: 0, maxDrawdown: 0 };
  const mean = dailyReturns.reduce((a, b) => a + b, 0) / n;
  const deviation = Math.sqrt(dailyReturns.reduce((a, r) => a + (r - mean) ** 2, 0) / n);
  let wealth = 1;
  let peak = 1;
  let drawdown = 0;
  for (const r of dailyReturns) {
    wealth *= 1 + r;
    peak = Math.max(peak, wealth);
    drawdown = Math.max(drawdown, (peak - wealth) / peak);
  }
  return {
    sharpeRatio: (deviation === 0 ? 0 : mean / deviation) * Math.sqrt(365),
    averageDailyReturn: mean * 100,
    volatility: deviation * 100,
    maxDrawdown: drawdown * 100,
  };
}

export interface MonthClose {
  year: number;
  month: number; // 0-11, UTC
  close: number;
  change: number | null; // against the month before it in the series
}

const MONTHS = ['January', 'February', 'March', 'April', 'May', 'June', 'July', 'August', 'September', 'October', 'November', 'December'];
export const monthLabel = (m: Pick<MonthClose, 'year' | 'month'>) => `${MONTHS[m.month]} ${m.year}`;

/** The last price of each UTC month, oldest first, with its return on the month before. */
export function monthlyCloses(points: readonly { timestamp: number; share_price: number }[]): MonthClose[] {
  const out: MonthClose[] = [];
  for (const p of points) {
    const d = new Date(p.timestamp * 1000);
    const last = out[out.length - 1];
    if (last && last.year === d.getUTCFullYear() && last.month === d.getUTCMonth()) last.close = p.share_price;
    else out.push({ year: d.getUTCFullYear(), month: d.getUTCMonth(), close: p.share_price, change: null });
  }
  out.forEach((m, i) => {
    const prev = out[i - 1];
    m.change = prev && prev.close !== 0 && Number.isFinite(m.close) && Number.isFinite(prev.close) ? m.close / prev.close - 1 : null;
  });
  return out;
}

/** Last completed month, last completed quarter and all time, as fractions (null when unknown). */
export function returnsSummary(points: readonly { timestamp: number; share_price: number }[], now: Date) {
  const months = monthlyCloses(points);
  const completed = months.filter((m) => m.year < now.getUTCFullYear() || (m.year === now.getUTCFullYear() && m.month < now.getUTCMonth()));
  const newest = completed[completed.length - 1];
  const closeOf = (year: number, month: number) => {
    const y = month < 0 ? year - 1 : year;
    const m = (month + 12) % 12;
    return months.find((x) => x.year === y && x.month === m)?.close;
  };
  let lastQuarter: number | null = null;
  if (newest) {
    // The quarter the newest completed month ends, else the one before it.
    const endsQuarter = newest.month % 3 === 2;
    let lastMonth = endsQuarter ? newest.month : newest.month - (newest.month % 3) - 1;
    let year = newest.year;
    if (lastMonth < 0) {
      lastMonth = 11;
      year -= 1;
    }
    const end = closeOf(year, lastMonth);
    const start = closeOf(year, lastMonth - 3);
    lastQuarter = end !== undefined && start !== undefined && start !== 0 ? end / start - 1 : null;
  }
  const first = points[0] ? points[0].share_price : null;
  const last = points.length ? points[points.length - 1].share_price : null;
  return {
    lastMonth: newest?.change ?? null,
    lastQuarter,
    allTime: first && last !== null ? last / first - 1 : null,
  };
}
