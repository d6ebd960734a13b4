// One placement from request to outcome: analytics, pending toast, build, send, then the
// final toast under the same id. The screens supply the toasts (PlacementUi).
import { GroupingType } from '../../../trading/orderModel/enums';
import type { CreateOrderRequest } from '../../../trading/orderModel/orderRequest';
import { sendCreateOrder, sendGroupedOrders } from '../../../tx/builders/sendOrders';
import { sendOrderBatch, type BatchResult } from '../../../tx/send/orderBatch';
import { isTxStateUnknown } from '../../../tx/send/sendAndConfirm';
import type { TxRecord } from '../../../tx/send/txResult';
import { resetSlTpInputs, setInputLocked } from '../../../core/store/orderFormActions';
import { ORDER_PLACED, orderPlacedProperties, scaleOrderPlacedProperties } from './analyticsEvent';
import { buildPlacementOrders, buildScaleOrders } from './buildOrders';
import { orderIdFromEventInfo } from './eventInfo';
import { loadExactJson } from '../../../core/exactJson';
import type { PlaceOrderRequest, ScalePlacement } from './types';

export type ToastHandle = string | number;

/** How far a scale batch got: which rungs (by index) the exchange refused and why. */
export interface ScaleOutcome {
  total: number;
  placed: number;
  failed: { index: number; error: Error }[];
}

export interface PlacementUi {
  orderPending(req: PlaceOrderRequest): ToastHandle;
  orderPlaced(id: ToastHandle, req: PlaceOrderRequest, orderId: string): void;
  scalePending(p: ScalePlacement): ToastHandle;
  scaleSettled(id: ToastHandle, p: ScalePlacement, outcome: ScaleOutcome): void;
  /** Shows the mapped error toast, then dismisses the pending one. */
  failed(id: ToastHandle, error: unknown): void;
}

export interface PlacementContext {
  accountIndex: number;
  maxSlTpSlippage: number;
  ui: PlacementUi;
  track: (event: string, properties: Record<string, unknown>) => void;
  now?: () => number;
}

const withoutAccount = ({ accountIndex: _a, clientOrderIndex: _c, ...order }: CreateOrderRequest) => order;

async function send(orders: CreateOrderRequest[], accountIndex: number): Promise<TxRecord> {
  if (orders.length === 1) {
    const { clientOrderIndex: _c, ...order } = orders[0];
    return sendCreateOrder(order);
  }
  const groupingType = orders.length === 3 ? GroupingType.GroupingTypeOtoco : GroupingType.GroupingTypeOto;
  return sendGroupedOrders({ accountIndex, groupingType, orders: orders.map(withoutAccount) });
}

/**
 * The pending toast of one placement, shown once, at the first frame after the click. Mounting a
 * toast holds the page for several milliseconds (rendered, measured, rendered again to start its
 * entry); done at the post, that work stood between the post and the exchange's push, and a quick
 * outcome missed the first frame. An outcome before the frame sets it just before itself, so it
 * is replaced before anything is painted. Set at the frame, the kit draws it one frame later; its
 * entry fades it in from transparent, so that frame does not show.
 */
function pendingToastAtNextFrame(show: () => ToastHandle) {
  let id: ToastHandle | undefined;
  const showOnce = () => (id ??= show());
  const frame = globalThis.requestAnimationFrame?.(showOnce);
  if (frame === undefined) showOnce();
  return () => {
    if (frame !== undefined) globalThis.cancelAnimationFrame(frame);
    return showOnce();
  };
}

export async function placeOrder(req: PlaceOrderRequest, ctx: PlacementContext): Promise<TxRecord> {
  ctx.track(ORDER_PLACED, orderPlacedProperties(req));
  // The confirmation's order id is read with a parser that loads while the order is on its way.
  void loadExactJson().catch(() => {});
  const pending = pendingToastAtNextFrame(() => ctx.ui.orderPending(req));
  try {
    const { orders } = buildPlacementOrders(req, ctx.accountIndex, ctx.maxSlTpSlippage, (ctx.now ?? Date.now)());
    const record = await send(orders, ctx.accountIndex);
    const orderId = await orderIdFromEventInfo(record.event_info);
    // The toast first: each store write runs every check of the order panel, and both land in
    // the same frame anyway.
    ctx.ui.orderPlaced(pending(), req, orderId);
    resetSlTpInputs();
    setInputLocked(false);
    return record;
  } catch (error) {
    ctx.ui.failed(pending(), error);
    throw error;
  }
}

/** A rung still unconfirmed after the wait is not counted as refused: the exchange may yet run it. */
function summariseBatch(results: readonly BatchResult[]): ScaleOutcome {
  const failed = results.flatMap((r, index) => (r instanceof Error && !isTxStateUnknown(r) ? [{ index, error: r }] : []));
  return { total: results.length, placed: results.length - failed.length, failed };
}

class ScaleBatchFailedError extends Error {
  constructor(readonly outcome: ScaleOutcome) {
    super(outcome.failed[0]?.error.message ?? 'scale order failed');
    this.name = 'ScaleBatchFailedError';
  }
}

export async function placeScaleOrders(p: ScalePlacement, ctx: PlacementContext): Promise<ScaleOutcome> {
  ctx.track(ORDER_PLACED, scaleOrderPlacedProperties(p));
  const toastId = ctx.ui.scalePending(p);
  try {
    const orders = buildScaleOrders(p, ctx.accountIndex, (ctx.now ?? Date.now)());
    const results = await sendOrderBatch(
      ctx.accountIndex,
      orders.map((o) => ({ type: 'create' as const, params: withoutAccount(o) })),
    );
    const outcome = summariseBatch(results);
    // Every rung refused is a failed order, not a placed one.
    if (outcome.placed === 0) throw new ScaleBatchFailedError(outcome);
    ctx.ui.scaleSettled(toastId, p, outcome);
    setInputLocked(false);
    return outcome;
  } catch (error) {
    ctx.ui.failed(toastId, error instanceof ScaleBatchFailedError ? (error.outcome.failed[0]?.error ?? error) : error);
    throw error;
  }
}
