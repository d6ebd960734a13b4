// Order transactions: a fresh client order index (taken before the nonce), a reserved
// nonce, signing, then send and confirm.
import { TxType, type TimeInForce } from '../../trading/orderModel/enums';
import { nextClientOrderIndex } from '../nonce/clientOrderIndex';
import { withReservedNonce } from '../nonce/fetchNextNonce';
import { confirmed } from '../send/sendAndConfirm';
import type { TxRecord } from '../send/txResult';
import { runSigner, type SignedTx } from '../signer/signerCall';
import {
  signCancelOrder,
  signCreateOrder,
  signGroupedOrders,
  signModifyOrder,
  type CancelOrderParams,
  type NewOrderParams,
  type GroupedOrdersParams,
  type ModifyOrderParams,
} from './orderSigning';

export async function sendCreateOrder(params: NewOrderParams): Promise<TxRecord> {
  const clientOrderIndex = await nextClientOrderIndex();
  return withReservedNonce(
    params,
    (nonce) => signCreateOrder({ ...params, clientOrderIndex, nonce }),
    confirmed(TxType.TxTypeL2CreateOrder),
  );
}

export function sendCancelOrder(params: CancelOrderParams): Promise<TxRecord> {
  return withReservedNonce(params, (nonce) => signCancelOrder({ ...params, nonce }), confirmed(TxType.TxTypeL2CancelOrder));
}

export function sendModifyOrder(params: ModifyOrderParams): Promise<TxRecord> {
  return withReservedNonce(params, (nonce) => signModifyOrder({ ...params, nonce }), confirmed(TxType.TxTypeL2ModifyOrder));
}

export interface CancelAllOrdersParams {
  accountIndex: number;
  timeInForce: TimeInForce;
  time: number;
  apiKeyIndex?: number;
}

export function sendCancelAllOrders(p: CancelAllOrdersParams): Promise<TxRecord> {
  return withReservedNonce(
    p,
    (nonce) => runSigner<SignedTx>('_signCancelAllOrders', p.accountIndex, p.timeInForce, p.time, nonce),
    confirmed(TxType.TxTypeL2CancelAllOrders),
  );
}

/** One transaction for the whole group: an index per order in list order, then one nonce. */
export async function sendGroupedOrders(
  params: Omit<GroupedOrdersParams, 'orders'> & { orders: readonly Omit<NewOrderParams, 'accountIndex'>[]; apiKeyIndex?: number },
): Promise<TxRecord> {
  const orders: GroupedOrdersParams['orders'][number][] = [];
  for (const order of params.orders) orders.push({ ...order, clientOrderIndex: await nextClientOrderIndex() });
  return withReservedNonce(
    params,
    (nonce) => signGroupedOrders({ ...params, orders, nonce }),
    confirmed(TxType.TxTypeL2CreateGroupedOrders),
  );
}
