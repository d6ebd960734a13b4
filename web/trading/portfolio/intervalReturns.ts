// Return per interval: the PnL change of each interval over the balance it started from.
// The PnL and balance answers are separate series, so their points are joined by timestamp;
// an interval whose balance points are missing gives no entry rather than a neighbour's figure.

export interface IntervalReturn {
  timestamp: number;
  returnPercentage: number;
}

interface Point {
  timestamp: number;
}

export function computeIntervalReturns<P extends Point>(
  pnl: readonly P[] | undefined,
  balance: readonly P[] | undefined,
  value: (p: P) => number,
  netFlow: (p: P) => number,
): IntervalReturn[] {
  if (!pnl?.length || !balance?.length) return [];
  const byTime = new Map(balance.map((b) => [b.timestamp, b]));
  const out: IntervalReturn[] = [];
  for (let i = 0; i + 1 < pnl.length; i++) {
    const from = byTime.get(pnl[i].timestamp);
    const to = byTime.get(pnl[i + 1].timestamp);
    if (!from || !to) continue;
    const start = value(from);
    let base = start;
    if (base !== 0 && value(to) !== 0) base += netFlow(to) - netFlow(from);
    const change = value(pnl[i + 1]) - value(pnl[i]);
    out.push({ timestamp: pnl[i + 1].timestamp, returnPercentage: start === 0 || base === 0 ? 0 : change / Math.abs(base) });
  }
  return out;
}
