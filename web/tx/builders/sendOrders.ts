// Order transactions: a fresh client order index (taken before the nonce), a reserved
// nonce, signing, then send and confirm.
import { TxType, type TimeInForce } from '../../trading/orderModel/enums';
import { nextClientOrderIndex } from '../nonce/clientOrderIndex';
import { withReservedNonce } from '../nonce/fetchNextNonce';
import { sendAndConfirmTx } from '../send/sendAndConfirm';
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
  return withReservedNonce(params, async (nonce) =>
    sendAndConfirmTx(TxType.TxTypeL2CreateOrder, await signCreateOrder({ ...params, clientOrderIndex, nonce })),
  );
}

export function sendCancelOrder(params: CancelOrderParams): Promise<TxRecord> {
  return withReservedNonce(params, async (nonce) => sendAndConfirmTx(TxType.TxTypeL2CancelOrder, await signCancelOrder({ ...params, nonce })));
}

export function sendModifyOrder(params: ModifyOrderParams): Promise<TxRecord> {
  return withReservedNonce(params, async (nonce) => sendAndConfirmTx(TxType.TxTypeL2ModifyOrder, await signModifyOrder({ ...params, nonce })));
}

export interface CancelAllOrdersParams {
  accountIndex: number;
  timeInForce: TimeInForce;
  time: number;
  apiKeyIndex?: number;
}

export function sendCancelAllOrders(p: CancelAllOrdersParams): Promise<TxRecord> {
  return withReservedNonce(p, async (nonce) =>
    sendAndConfirmTx(TxType.TxTypeL2CancelAllOrders, await runSigner<SignedTx>('_signCancelAllOrders', p.accountIndex, p.timeInForce, p.time, nonce)),
  );
}

/** One transaction for the whole group: an index per order in list order, then one nonce. */
export async function sendGroupedOrders(
  params: Omit<GroupedOrdersParams, 'orders'> & { orders: readonly Omit<NewOrderParams, 'accountIndex'>[]; apiKeyIndex?: number },
): Promise<TxRecord> {
  const orders: GroupedOrdersParams['orders'][number][] = [];
  for (const order of params.orders) orders.push({ ...order, clientOrderIndex: await nextClientOrderIndex() });
  return withReservedNonce(params, async (nonce) =>
    sendAndConfirmTx(TxType.TxTypeL2CreateGroupedOrders, await signGroupedOrders({ ...params, orders, nonce })),
  );
}
