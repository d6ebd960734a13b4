// Next earnings-report dates of the listed equities, shipped with the client.

const EARNINGS: Record<string, string> = {
  HOOD: '2026-04-28',
  META: '2026-04-29',
  GOOGL: '2026-04-29',
  AMZN: '2026-04-29',
  MSFT: '2026-04-29',
  AAPL: '2026-04-30',
  SNDK: '2026-04-30',
  PLTR: '2026-05-04',
  AMD: '2026-05-05',
  MSTR: '2026-05-05',
  STRC: '2026-05-05',
  COIN: '2026-05-07',
  NVDA: '2026-05-20',
};

/** The symbol's earnings day as a local calendar date; null without a date or once the day has passed. */
export function getDaysUntilDate(symbol: string, now: Date = new Date()): Date | null {
  const iso = EARNINGS[symbol];
  if (!iso) return null;
  const [y, m, d] = iso.split('-').map(Number);
  const date = new Date(y, m - 1, d);
  const today = new Date(now.getFullYear(), now.getMonth(), now.getDate());
  return date < today ? null : date;
}
