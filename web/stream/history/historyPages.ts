// The order and trade history pages; the models arrive with numbers, absent fees read as 0 as the stream's do.
import type { OperationParams } from '../../api/operations/apiGroups';
import { apiRegistry } from '../../core/init/apiRegistry';
import type { TradesCursor } from '../../trading/presentation/lists';
import { normalizeTrade } from '../shaping/recordShaping';

export async function fetchTradesPage(params: OperationParams<'trades'>, cursor?: TradesCursor) {
  const request: OperationParams<'trades'> = { ...params };
  if (cursor) {
    request.cursor = cursor.cursor;
    if (params.aggregate) {
      if (cursor.skip_ask_order_id) request.skip_ask_order_id = cursor.skip_ask_order_id;
      if (cursor.skip_bid_order_id) request.skip_bid_order_id = cursor.skip_bid_order_id;
    }
  }
  const answer = await apiRegistry.orderApi.trades(request);
  return { ...answer, trades: answer.trades.map(normalizeTrade) };
}

/** The charts pass between_timestamps as "<from>-<to>" in Unix seconds. */
export const fetchInactiveOrders = (params: OperationParams<'accountInactiveOrders'>) => apiRegistry.orderApi.accountInactiveOrders(params);
