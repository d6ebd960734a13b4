// From a placement to the create-order requests. One clock reading per placement: a
// parent and its children must carry the same expiry or the grouped order is refused.
import { buildOrderGroup, type CreateOrderRequest, type OrderFormValues, type OrderGroup } from '../../../trading/orderModel/orderRequest';
import { getChainOrderType, getOrderExpiry, getTimeInForce } from '../../../trading/orderModel/formMapping';
import { checkScaledPrice, checkScaledSize, MIN_SCALED_PRICE, toScaledInteger } from '../../../trading/orderModel/scaledInteger';
import { OrderKind } from '../../../trading/orderModel/enums';
import { hasChild, type PlaceOrderRequest, type ScalePlacement } from './types';

function formValues(req: PlaceOrderRequest, maxSlTpSlippage: number): OrderFormValues {
  return {
    kind: req.orderType,
    isAsk: req.isShort,
    reduceOnly: req.reduceOnly,
    postOnly: req.postOnly,
    baseAmount: req.baseAmount,
    limitPrice: req.limitPrice || 0,
    triggerPrice: req.triggerPrice || 0,
    marketOrderPrice: req.marketOrderPrice,
    twapPrice: req.twapOrderPrice ?? 0,
    timeInForce: req.timeInForce,
    timeInForceValue: req.timeInForceValue,
    timeInForceUnit: req.timeInForceUnit,
    runtimeMinutes: req.runtimeMinutes,
    runtimeHours: req.runtimeHours,
    maxSlTpSlippage,
  };
}

/** [main, take-profit, stop-loss] without the absent children; every price at least the smallest tick. */
export function buildPlacementOrders(req: PlaceOrderRequest, accountIndex: number, maxSlTpSlippage: number, now: number): OrderGroup {
  const child = (info: PlaceOrderRequest['takeProfitInfo']) =>
    hasChild(info) ? { triggerPrice: info.triggerPrice, limitPrice: info.limitPrice?.trim() ? info.limitPrice : null } : null;
  return buildOrderGroup(
    req.market,
    accountIndex,
    formValues(req, maxSlTpSlippage),
    child(req.takeProfitInfo),
    child(req.stopLossInfo),
    now,
  );
}

/**
 * One limit order per rung. Rungs never add up to more than the order size (units
 * come off the last rungs), and no rung is priced below the smallest tick.
 */
export function buildScaleOrders(p: ScalePlacement, accountIndex: number, now: number): CreateOrderRequest[] {
  const kind = OrderKind.Scale;
  const timeInForce = getTimeInForce(kind, p.timeInForce, p.postOnly)!;
  const orderExpiry = getOrderExpiry(kind, p.timeInForce, p.timeInForceValue, p.timeInForceUnit, p.runtimeMinutes, p.runtimeHours, now);
  const total = toScaledInteger(p.totalSize, p.market.size_decimals) || 0;
  const trigger = toScaledInteger(p.triggerPrice || 0, p.market.price_decimals) || 0;
  let left = total;
  const sizes = p.rungs.map((r) => {
    const size = Math.max(0, Math.min(r.baseAmount, left));
    left -= size;
    return size;
  });
  return p.rungs.map((r, k) => ({
    clientOrderIndex: 0,
    accountIndex,
    orderBookIndex: p.market.market_id,
    baseAmount: checkScaledSize(sizes[k]),
    price: checkScaledPrice(Math.max(MIN_SCALED_PRICE, r.price)),
    isAsk: p.isShort ? 1 : 0,
    reduceOnly: p.reduceOnly ? 1 : 0,
    orderType: getChainOrderType(kind)!,
    timeInForce,
    orderExpiry,
    triggerPrice: trigger,
  }));
}
