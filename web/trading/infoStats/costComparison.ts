// What a market buy of each size costs on this exchange and others: slippage plus base fee.

export interface SlippageRecord {
  exchange: string;
  market: string;
  size_usd: number | string;
  avg_slippage: number | string;
}

interface CostCell {
  size: string;
  bps: number;
  dollarCost: string;
  color: string;
}

export interface CostRow {
  key: string;
  exchange: string;
  baseFee: number;
  values: CostCell[];
}

export const ORDER_SIZES: { label: string; usd: number }[] = [
  { label: '$10K', usd: 10_000 },
  { label: '$100K', usd: 100_000 },
  { label: '$1M', usd: 1_000_000 },
  { label: '$10M', usd: 10_000_000 },
];
const OWN_EXCHANGE = 'quorlin';

function venue(key: string, asset: string): { name: string; baseFee: number } {
  switch (key) {
    case 'quorlin':
      return { name: 'Quorlin', baseFee: 0 };
    case 'hyperliquid': {
      const hip3 = asset === 'XAU' || asset === 'WTI';
      return { name: hip3 ? 'Hyperliquid (HIP-3)' : 'Hyperliquid', baseFee: asset === 'XAU' ? 9 : asset === 'WTI' ? 0.9 : 4.5 };
    }
    case 'aster':
      return { name: 'Aster', baseFee: 4 };
    case 'binance':
      return { name: 'Binance', baseFee: 5 };
    case 'bybit':
      return { name: 'Bybit', baseFee: 5.5 };
    default:
      return { name: key.charAt(0).toUpperCase() + key.slice(1), baseFee: 0 };
  }
}

/** "$" and the cost to 1 decimal, in thousands with K from 1,000 (the unit is chosen before rounding). */
export const formatDollarCost = (usd: number): string => (usd >= 1000 ? `$${(usd / 1000).toFixed(1)}K` : `$${usd.toFixed(1)}`);

function bpsColor(bps: number): string {
  if (bps < 1.5) return '#00ff88';
  if (bps < 3) return '#49dba1';
  if (bps < 5) return '#ffd666';
  if (bps < 8) return '#ff9100';
  return '#ff4c61';
}

/** One row per exchange that lists `asset`, the own exchange first, the rest in the answer's order. */
export function costRows(records: readonly SlippageRecord[], asset: string): CostRow[] {
  const byExchange = new Map<string, Map<string, Map<number, number>>>();
  for (const r of records) {
    const ex = String(r.exchange).toLowerCase();
    if (!byExchange.has(ex)) byExchange.set(ex, new Map());
    const markets = byExchange.get(ex)!;
    if (!markets.has(r.market)) markets.set(r.market, new Map());
    markets.get(r.market)!.set(Number(r.size_usd), Number(r.avg_slippage));
  }
  const rows: CostRow[] = [];
  for (const [key, markets] of byExchange) {
    const sizes = markets.get(asset);
    if (!sizes) continue;
    const { name, baseFee } = venue(key, asset);
    const values = ORDER_SIZES.map(({ label, usd }) => {
      const slip = sizes.get(usd);
      if (slip === undefined || !Number.isFinite(slip)) return { size: label, bps: 0, dollarCost: '$0', color: bpsColor(0) };
      const bps = slip + baseFee;
      return { size: label, bps, dollarCost: formatDollarCost((bps / 10_000) * usd), color: bpsColor(bps) };
    });
    rows.push({ key, exchange: name, baseFee, values });
  }
  return rows.sort((a, b) => Number(b.key === OWN_EXCHANGE) - Number(a.key === OWN_EXCHANGE));
}

/** Bar widths: each bps as a percentage of the largest shown (0 when all are 0). */
export function barWidths(bps: readonly number[]): number[] {
  const max = Math.max(0, ...bps);
  return bps.map((b) => (max > 0 ? (b / max) * 100 : 0));
}
