// Signing steps of orders, in the module's argument order; the caller gives the nonce.
import type { GroupingType, OrderType, TimeInForce } from '../../trading/orderModel/enums';
import { runSigner, type SignedTx } from '../signer/signerCall';

type Flag = boolean | 0 | 1;

export interface CreateOrderParams {
  accountIndex: number;
  orderBookIndex: number;
  clientOrderIndex: number;
  baseAmount: number;
  price: number;
  isAsk: Flag;
  orderType: OrderType;
  timeInForce: TimeInForce;
  reduceOnly: Flag;
  triggerPrice: number;
  /** Milliseconds since the epoch; -1 asks the module for its 28-day default. */
  orderExpiry: number;
  apiKeyIndex?: number;
}

export interface CancelOrderParams {
  accountIndex: number;
  marketId: number;
  /** The exchange's order index; text keeps indexes above 2^53 exact. */
  orderId: number | string;
  apiKeyIndex?: number;
}

export interface ModifyOrderParams {
  accountIndex: number;
  marketId: number;
  orderId: number | string;
  baseAmount: number;
  price: number;
  triggerPrice: number;
  apiKeyIndex?: number;
}

type WithNonce<T> = T & { nonce: number };

const text = (n: number) => String(n);

/** The ten values one order contributes, as create-order and grouped orders pass them. */
function orderValues(o: Omit<CreateOrderParams, 'accountIndex'>): unknown[] {
  return [
    o.orderBookIndex,
    o.clientOrderIndex,
    text(o.baseAmount),
    text(o.price),
    o.isAsk,
    o.orderType,
    o.timeInForce,
    o.reduceOnly,
    text(o.triggerPrice),
    o.orderExpiry,
  ];
}

export function signCreateOrder(p: WithNonce<CreateOrderParams>): Promise<SignedTx> {
  return runSigner<SignedTx>('_signCreateOrder', p.accountIndex, ...orderValues(p), p.nonce);
}

export function signCancelOrder(p: WithNonce<CancelOrderParams>): Promise<SignedTx> {
  return runSigner<SignedTx>('_signCancelOrder', p.accountIndex, p.marketId, text(p.orderId as number), p.nonce);
}

export function signModifyOrder(p: WithNonce<ModifyOrderParams>): Promise<SignedTx> {
  return runSigner<SignedTx>(
    '_signModifyOrder',
    p.accountIndex,
    p.marketId,
    text(p.orderId as number),
    p.baseAmount,
    p.price,
    p.triggerPrice,
    p.nonce,
  );
}

/** An order as callers give it: the builders put a fresh client order index in place of any given. */
export type NewOrderParams = Omit<CreateOrderParams, 'clientOrderIndex'> & { clientOrderIndex?: number };

export interface GroupedOrdersParams {
  accountIndex: number;
  groupingType: GroupingType;
  orders: readonly Omit<CreateOrderParams, 'accountIndex'>[];
}

export function signGroupedOrders(p: WithNonce<GroupedOrdersParams>): Promise<SignedTx> {
  return runSigner<SignedTx>(
    '_signCreateGroupedOrders',
    p.accountIndex,
    p.groupingType,
    p.orders.length,
    ...p.orders.flatMap(orderValues),
    p.nonce,
  );
}
