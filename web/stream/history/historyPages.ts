// The order and trade history pages, normalised as the stream's records are.
import { apiRegistry } from '../../core/init/apiRegistry';
import type { TradeRecord } from '../../trading/presentation/types';
import type { TradesCursor } from '../../trading/presentation/lists';
import { normalizeOrderInPlace, normalizeTradeInPlace } from '../merge/normalizeStreamMessage';

export async function fetchTradesPage(
  params: Record<string, unknown> & { aggregate?: boolean },
  cursor?: TradesCursor,
): Promise<{ trades: TradeRecord[]; next_cursor?: string }> {
  const request: Record<string, unknown> = { ...params };
  if (cursor) {
    request.cursor = cursor.cursor;
    if (params.aggregate) {
      if (cursor.skip_ask_order_id) request.skip_ask_order_id = cursor.skip_ask_order_id;
      if (cursor.skip_bid_order_id) request.skip_bid_order_id = cursor.skip_bid_order_id;
    }
  }
  const answer = await apiRegistry.orderApi.trades(request);
  for (const t of answer?.trades ?? []) normalizeTradeInPlace(t);
  return answer;
}

/** The charts pass between_timestamps as "<from>-<to>" in Unix seconds. */
export async function fetchInactiveOrders(params: Record<string, unknown>): Promise<{ orders: unknown[]; next_cursor?: string }> {
  const answer = await apiRegistry.orderApi.accountInactiveOrders(params);
  for (const o of answer?.orders ?? []) normalizeOrderInPlace(o);
  return answer;
}
