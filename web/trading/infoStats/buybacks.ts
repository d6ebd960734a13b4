// Buyback totals: earlier days from the daily metric, today from the explorer's trade rows.
import type { MetricPoint } from './metricSeries';

export const BUYBACK_ACCOUNT = '0';
const BUYBACK_MARKET_INDEX = 2049;
const TOKEN_TOTAL_SUPPLY = 1_000_000_000;
const TOKEN_CIRCULATING_SUPPLY = 250_000_000;
export const BUYBACK_PAGE_SIZE = 100;
export const BUYBACK_PAGE_CAP = 30;
export const DAY_MS = 86_400_000;

export interface BuybackRow {
  hash: string;
  timeMs: number;
  price: number;
  size: number;
  usdValue: number;
}

export interface BuybackTotals {
  bought: number;
  value: number;
  percentOfSupply: number;
  percentOfCirculating: number;
}

const startOfUtcDay = (ms: number) => Math.floor(ms / DAY_MS) * DAY_MS;

export function buybackTotals(
  qrn: readonly MetricPoint[],
  usdc: readonly MetricPoint[],
  rows: readonly BuybackRow[],
  nowMs: number,
): BuybackTotals {
  const today = startOfUtcDay(nowMs);
  const before = (list: readonly MetricPoint[]) => list.filter((p) => p.timestamp * 1000 < today).reduce((s, p) => s + p.data, 0);
  const todays = rows.filter((r) => r.timeMs >= today);
  const bought = before(qrn) + todays.reduce((s, r) => s + r.size, 0);
  const value = before(usdc) + todays.reduce((s, r) => s + r.usdValue, 0);
  return {
    bought,
    value,
    percentOfSupply: (bought / TOKEN_TOTAL_SUPPLY) * 100,
    percentOfCirculating: (bought / TOKEN_CIRCULATING_SUPPLY) * 100,
  };
}

/** [start, end) in ms of the previous calendar month and quarter, in UTC. */
export function previousPeriods(nowMs: number): { month: [number, number]; quarter: [number, number] } {
  const d = new Date(nowMs);
  const y = d.getUTCFullYear();
  const m = d.getUTCMonth();
  const q = m - (m % 3);
  return {
    month: [Date.UTC(y, m - 1, 1), Date.UTC(y, m, 1)],
    quarter: [Date.UTC(y, q - 3, 1), Date.UTC(y, q, 1)],
  };
}

export const sumBetween = (points: readonly MetricPoint[], [from, to]: [number, number]): number =>
  points.filter((p) => p.timestamp * 1000 >= from && p.timestamp * 1000 < to).reduce((s, p) => s + p.data, 0);

/** QRN bought in the last 24 hours, once the held rows reach back that far. */
export const last24hBought = (rows: readonly BuybackRow[], nowMs: number): number =>
  rows.filter((r) => r.timeMs >= nowMs - DAY_MS).reduce((s, r) => s + r.size, 0);

export interface ExplorerTradeLog {
  hash: string;
  time: string | number;
  pubdata?: {
    trade_pubdata?: { market_index?: number; price?: number | string; size?: number | string };
    trade_pubdata_with_funding?: { market_index?: number; price?: number | string; size?: number | string };
  };
}

/** Buyback rows of the held pages: first occurrence of each hash, trades of the buyback market with finite figures. */
export function buybackRows(pages: readonly (readonly ExplorerTradeLog[])[]): BuybackRow[] {
  const seen = new Set<string>();
  const out: BuybackRow[] = [];
  for (const log of pages.flat()) {
    // A log without a text hash can be neither told apart nor linked: it is no row.
    if (typeof log.hash !== 'string' || log.hash === '' || seen.has(log.hash)) continue;
    seen.add(log.hash);
    const trade = log.pubdata?.trade_pubdata ?? log.pubdata?.trade_pubdata_with_funding;
    if (!trade || trade.market_index !== BUYBACK_MARKET_INDEX) continue;
    const price = Number(trade.price);
    const size = Number(trade.size);
    const timeMs = new Date(log.time).getTime();
    if (![price, size, timeMs].every(Number.isFinite)) continue;
    out.push({ hash: log.hash, timeMs, price, size, usdValue: price * size });
  }
  return out;
}

/** The next explorer offset after a page: distinct logs so far, or none after a short page or at the cap. */
export function nextBuybackOffset(pages: readonly (readonly ExplorerTradeLog[])[]): number | undefined {
  const last = pages[pages.length - 1];
  if (!last || last.length < BUYBACK_PAGE_SIZE || pages.length >= BUYBACK_PAGE_CAP) return undefined;
  return new Set(pages.flat().map((l) => l.hash)).size;
}

/** The newest log time of a page, in ms; -Infinity for an empty page. */
export const newestLogTime = (page: readonly ExplorerTradeLog[]): number =>
  Math.max(-Infinity, ...page.map((l) => new Date(l.time).getTime()).filter(Number.isFinite));

/** The polled head put before the first page: only logs whose hash that page does not hold yet. */
export function mergeBuybackHead(pages: readonly ExplorerTradeLog[][], head: readonly ExplorerTradeLog[]): ExplorerTradeLog[][] {
  if (!pages.length) return [[...head]];
  const held = new Set(pages[0].map((l) => l.hash));
  const fresh = head.filter((l) => !held.has(l.hash));
  return fresh.length ? [[...fresh, ...pages[0]], ...pages.slice(1)] : [...pages];
}
