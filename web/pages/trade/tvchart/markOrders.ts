// The account's finished orders of one market in a time window, for fill marks.
import { fetchInactiveOrders } from '../../../stream/history/historyPages';
import type { MarkOrder } from './fillMarks';

const PAGE = 100;
const MAX_ORDERS = 500;

export async function fetchMarkOrders(accountIndex: number, marketId: number, from: number, to: number): Promise<MarkOrder[]> {
  const orders: MarkOrder[] = [];
  let cursor: string | undefined;
  try {
    do {
      const page = await fetchInactiveOrders({
        limit: PAGE,
        ...(cursor ? { cursor } : {}),
        account_index: accountIndex,
        market_id: marketId,
        ask_filter: -1,
        between_timestamps: `${from}-${to}`,
      });
      orders.push(...(page.orders as MarkOrder[]));
      cursor = page.next_cursor || undefined;
    } while (cursor && orders.length < MAX_ORDERS);
  } catch {
    // The orders fetched so far still make marks.
  }
  return orders;
}
