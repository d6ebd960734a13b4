// Which public trades the list shows.
import type { TradeRecord as FullTradeRecord } from '../../../trading/presentation';
import type { BookSide } from '../orderBook/bookGeometry';

/** What a row of the public trades list reads of a trade. */
export type TradeRecord = Pick<FullTradeRecord, 'timestamp' | 'tx_hash' | 'is_maker_ask' | 'size' | 'price' | 'trade_id'>;

const MAX_TRADE_ROWS = 50;
export const TRADE_SIZE_THRESHOLDS = [0, 100, 200, 500, 1000, 10000, 100000, 1000000] as const;

/** "asks" keeps sells (the resting order was a bid), "bids" keeps buys; first 50 in store order. */
export function visibleTrades<T extends Pick<TradeRecord, 'is_maker_ask'>>(trades: readonly T[] | null | undefined, side: BookSide): T[] {
  const out: T[] = [];
  for (const t of trades ?? []) {
    if (side === 'asks' && t.is_maker_ask) continue;
    if (side === 'bids' && !t.is_maker_ask) continue;
    out.push(t);
    if (out.length === MAX_TRADE_ROWS) break;
  }
  return out;
}

/**
 * React keys of the rows: the trade's own id, so a new trade on top adds one row rather than
 * shifting every key below it; a trade listed twice still gets a key of its own.
 */
export function tradeRowKeys(trades: readonly Pick<TradeRecord, 'trade_id' | 'tx_hash'>[]): string[] {
  const seen = new Set<string>();
  return trades.map((t, i) => {
    const id = String(t.trade_id ?? t.tx_hash);
    if (!seen.has(id)) {
      seen.add(id);
      return id;
    }
    return `${id}#${i}`;
  });
}

/** A buy is a trade whose resting order was an ask. */
export const isBuy = (t: Pick<TradeRecord, 'is_maker_ask'>) => t.is_maker_ask;

/** Only hex hashes reach the explorer path; anything else opens nothing. */
export function explorerLogPath(txHash: unknown): string | null {
  if (typeof txHash !== 'string' || !/^(0x)?[0-9a-fA-F]+$/.test(txHash)) return null;
  return `/explorer/logs/${txHash}`;
}

export const thresholdValue = (threshold: number, sizeDecimals: number) => threshold / 10 ** sizeDecimals;
