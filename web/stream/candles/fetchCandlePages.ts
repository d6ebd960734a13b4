// Candle history read backwards from the end of the range, at most 500 a request.
import { apiRegistry } from '../../core/init/apiRegistry';
import type { Candle } from './chartBar';

const MAX_CANDLES_PER_REQUEST = 500;
export const CANDLE_HISTORY_START_MS = 1_735_689_600_000;
const LATEST_SECONDS_TIME = 10_000_000_000;

export interface CandleRange {
  from: number;
  to: number;
  countBack: number;
}
export interface CandlePageRequest {
  start_timestamp: number;
  end_timestamp: number;
  count_back: number;
}
export type CandlePageFetcher = (request: CandlePageRequest) => Promise<Candle[]>;

/** Oldest first. A failing page ends the paging with what was read. */
export async function fetchCandlePages({ from, to, countBack }: CandleRange, fetchPage: CandlePageFetcher): Promise<Candle[]> {
  if (from <= LATEST_SECONDS_TIME || to <= CANDLE_HISTORY_START_MS) return [];
  let end = to;
  let left = countBack;
  let collected: Candle[] = [];
  while (left > 0) {
    const page = Math.min(MAX_CANDLES_PER_REQUEST, left);
    if (end <= from) break;
    let answer: Candle[];
    try {
      answer = await fetchPage({ start_timestamp: from, end_timestamp: end, count_back: page });
    } catch {
      break;
    }
    if (answer.length === 0) break;
    // The next request ends at the oldest time already read; whether the exchange repeats it is its choice.
    const oldest = collected.length > 0 ? collected[0].t : Infinity;
    const fresh = answer.filter((c) => c.t < oldest);
    if (fresh.length === 0) break;
    collected = [...fresh, ...collected];
    left -= fresh.length;
    end = answer[0].t;
    if (answer.length < page) break;
  }
  return collected;
}

export interface CandleQuery {
  marketId: number;
  resolution: string;
  from: number;
  to: number;
  countBack: number;
}

const pager =
  (operation: 'candles' | 'markPriceCandles', q: CandleQuery): CandlePageFetcher =>
  async (request) => {
    const response = await apiRegistry.candlesticksApi[operation]({ market_id: q.marketId, resolution: q.resolution, ...request });
    return response.c;
  };

export const fetchTradeCandles = (q: CandleQuery) => fetchCandlePages(q, pager('candles', q));
export const fetchMarkPriceCandles = (q: CandleQuery) => fetchCandlePages(q, pager('markPriceCandles', q));
