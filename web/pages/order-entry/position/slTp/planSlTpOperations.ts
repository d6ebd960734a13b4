// The operations that turn a position's tied take-profit or stop-loss into the one the user set.
import { OrderType } from '../../../../trading/orderModel/enums';
import { toScaledInteger } from '../../../../trading/orderModel/scaledInteger';
import type { CreateOrderParams } from '../../../../tx/builders/orderSigning';

export type SlTpOperation =
  | { type: 'create'; params: CreateOrderParams }
  | {
      type: 'modify';
      params: { accountIndex: number; marketId: number; orderId: string; baseAmount: 0; price: number; triggerPrice: number };
    }
  | { type: 'cancel'; params: { accountIndex: number; marketId: number; orderId: string } };

/** The tied order as the account's active orders carry it (decimal prices). */
export interface TiedOrder {
  order_id: string | number;
  type: string;
  price: number | string;
  trigger_price: number | string;
}

const KIND_OF: Record<number, string> = {
  [OrderType.OrderTypeStopLoss]: 'stop-loss',
  [OrderType.OrderTypeStopLossLimit]: 'stop-loss-limit',
  [OrderType.OrderTypeTakeProfit]: 'take-profit',
  [OrderType.OrderTypeTakeProfitLimit]: 'take-profit-limit',
};

export function planSlTpOperations(
  accountIndex: number,
  market: { market_id: number; price_decimals: number },
  newOrder: CreateOrderParams,
  existing?: TiedOrder | null,
): SlTpOperation[] {
  const marketId = market.market_id;
  if (!existing) return newOrder.triggerPrice ? [{ type: 'create', params: newOrder }] : [];
  const orderId = String(existing.order_id);
  const cancel: SlTpOperation = { type: 'cancel', params: { accountIndex, marketId, orderId } };
  if (!newOrder.triggerPrice) return [cancel];
  if (KIND_OF[newOrder.orderType] !== existing.type) return [cancel, { type: 'create', params: newOrder }];
  const d = market.price_decimals;
  const samePrice = toScaledInteger(existing.price, d) === newOrder.price;
  const sameTrigger = toScaledInteger(existing.trigger_price, d) === newOrder.triggerPrice;
  if (samePrice && sameTrigger) return [];
  return [
    {
      type: 'modify',
      params: { accountIndex, marketId, orderId, baseAmount: 0, price: newOrder.price, triggerPrice: newOrder.triggerPrice },
    },
  ];
}
