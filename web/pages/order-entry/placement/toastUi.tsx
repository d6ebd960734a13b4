// The toasts a placement shows: pending, then replaced in place by the outcome.
import { toast } from '../../../app/ui/toast';
import { toastApiError } from '../../../app/ui/toastApiError';
import type { PlacementUi } from './placeOrder';
import { hasChild, type PlaceOrderRequest } from './types';
import { ORDER_TOAST_DURATION_MS, OrderToast, ScaleOrderToast } from './OrderToast';

const child = (info: PlaceOrderRequest['takeProfitInfo']) =>
  hasChild(info) ? { triggerPrice: info.triggerPrice, limitPrice: info.limitPrice } : undefined;

function orderToast(req: PlaceOrderRequest, orderId: string, id: string | number, pending: boolean) {
  return toast.custom(
    (toastId) => (
      <OrderToast
        toastId={toastId}
        orderType={req.orderType}
        size={req.baseAmount}
        price={req.estPrice}
        isAsk={req.isShort}
        orderId={orderId}
        marketId={req.market.market_id}
        takeProfit={child(req.takeProfitInfo)}
        stopLoss={child(req.stopLossInfo)}
      />
    ),
    { id, duration: pending ? ORDER_TOAST_DURATION_MS : undefined },
  );
}

let sequence = 0;
const nextId = () => `order-${Date.now()}-${++sequence}`;

export const toastPlacementUi: PlacementUi = {
  orderPending: (req) => orderToast(req, '', nextId(), true),
  orderPlaced: (id, req, orderId) => void orderToast(req, orderId, id, false),
  scalePending: (p) =>
    toast.custom(
      (toastId) => (
        <ScaleOrderToast
          toastId={toastId}
          size={Number(p.totalSize) || 0}
          isAsk={p.isShort}
          fromOrder={p.rungsInBase[0]}
          toOrder={p.rungsInBase[p.rungsInBase.length - 1]}
          orderStatus="pending"
          marketId={p.market.market_id}
        />
      ),
      { id: nextId(), duration: ORDER_TOAST_DURATION_MS },
    ),
  scaleSettled: (id, p, outcome) =>
    void toast.custom(
      (toastId) => (
        <ScaleOrderToast
          toastId={toastId}
          size={Number(p.totalSize) || 0}
          isAsk={p.isShort}
          fromOrder={p.rungsInBase[0]}
          toOrder={p.rungsInBase[p.rungsInBase.length - 1]}
          orderStatus="success"
          marketId={p.market.market_id}
          outcome={outcome}
        />
      ),
      { id },
    ),
  failed: (id, error) => {
    void toastApiError(error).finally(() => toast.dismiss(id));
  },
};
