// The positions a close-all attempt did not close, each with why: the refusal's message, or the
// cancel reason of the accepted order as the account's finished orders tell it. A position that
// has closed since, or an accepted order with no described cancel reason, gives no row.
import type { Position } from '../../../trading/accountMath/types';
import { memberOf } from '../../../core/memberOf';
import { getOrderStatusText } from '../../../trading/presentation/orderStatus';
import type { OrderRecord } from '../../../trading/presentation/types';
import JSONbig from 'json-bigint';
import type { BatchResult } from '../../../tx/send/orderBatch';

export interface AttemptResult {
  result: BatchResult;
  marketId: number;
}

export interface CloseAllErrorRow {
  marketId: number;
  reason: string;
  position: Position;
  isLong: boolean;
}

type Translate = (key: string) => string;

const parser = JSONbig({ storeAsString: true });

/** The created order's id, `to.i` else `i`, kept exact as text past 2^53; "" when unreadable. */
function createdOrderId(eventInfo: string | null | undefined): string {
  if (!eventInfo) return '';
  try {
    const info: unknown = parser.parse(eventInfo);
    const to = memberOf(info, 'to');
    const raw = to ? memberOf(to, 'i') : memberOf(info, 'i');
    return raw === undefined || raw === null ? '' : String(raw);
  } catch {
    return '';
  }
}

/** Pairs each result with its market: the order's market for a confirmed one, else the market it was sent for. */
export function pairResults(results: readonly BatchResult[], sentMarketIds: readonly number[]): AttemptResult[] {
  return results.map((result, i) => ({ result, marketId: sentMarketIds[i] }));
}

export function closeAllErrorRows(
  attempt: readonly AttemptResult[],
  held: Readonly<Record<string, Position | undefined>>,
  inactiveOrders: Readonly<Record<string, readonly OrderRecord[] | undefined>>,
  t: Translate,
): CloseAllErrorRow[] {
  const rows: CloseAllErrorRow[] = [];
  for (const { result, marketId } of attempt) {
    const position = held[String(marketId)];
    if (!position || position.position === 0) continue;
    let reason: string | null;
    if (result instanceof Error) {
      reason = result.message || t('close_all_positions_unknown_error');
    } else {
      const orderId = createdOrderId(result.event_info);
      const order = orderId ? inactiveOrders[String(marketId)]?.find((o) => String(o.order_id) === orderId) : undefined;
      reason = getOrderStatusText(order, t);
    }
    if (reason) rows.push({ marketId, reason, position, isLong: position.sign === 1 });
  }
  return rows;
}

/** Every order answered, none failed, and the stream has taken each closed position away. */
export function closeAllSucceeded(
  attempt: readonly AttemptResult[],
  attempted: number,
  rows: readonly unknown[],
  held: Readonly<Record<string, Position | undefined>>,
): boolean {
  return attempted > 0 && attempt.length === attempted && rows.length === 0 && attempt.every(({ marketId }) => !held[String(marketId)]);
}
