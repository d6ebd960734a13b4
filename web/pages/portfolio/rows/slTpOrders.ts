// A position's own take-profit and stop-loss: the market's trigger orders tied to the whole position
// (triggered by the mark price, with no size of their own).
import type { OrderRecord } from '../../../trading/presentation/types';

const TAKE_PROFIT = new Set(['take-profit', 'take-profit-limit']);
const STOP_LOSS = new Set(['stop-loss', 'stop-loss-limit']);

export interface PositionSlTp {
  tp?: OrderRecord;
  sl?: OrderRecord;
  /** The market has some take-profit or stop-loss order, tied or not. */
  any: boolean;
}

const tied = (o: OrderRecord) => o.trigger_status === 'mark-price' && o.initial_base_amount === 0;

export function positionSlTp(marketOrders: readonly OrderRecord[] | undefined): PositionSlTp {
  const orders = marketOrders ?? [];
  return {
    tp: orders.find((o) => TAKE_PROFIT.has(o.type) && tied(o)),
    sl: orders.find((o) => STOP_LOSS.has(o.type) && tied(o)),
    any: orders.some((o) => TAKE_PROFIT.has(o.type) || STOP_LOSS.has(o.type)),
  };
}
