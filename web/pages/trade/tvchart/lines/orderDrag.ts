// A dropped order line becomes a modify only after the modify form's own checks pass, and it is
// built by the form's own builder: the size sent is the form's untouched size, so what is left of a
// partly filled order stays what it was.
import {
  buildModifyRequest,
  checkModifyOrder,
  modifyFormKind,
  type ModifiableOrder,
  type ModifyContext,
  type ModifyMarket,
} from '../../../order-entry';
import { isLimitPriced, movedLimitPrice, type LineOrder } from './lineModel';

export type DragOrder = LineOrder & ModifiableOrder;

export type DragOutcome =
  { kind: 'back'; error?: string } | { kind: 'send'; request: ReturnType<typeof buildModifyRequest>; warning?: string };

export interface DragEnv {
  market: ModifyMarket;
  context: ModifyContext;
  maxSlTpSlippage: number;
  /** The limit-price protection for this order's side at a price. */
  farFromMark: (price: number) => boolean;
}

export function planOrderDrag(order: DragOrder, newPrice: number, env: DragEnv): DragOutcome {
  const kind = modifyFormKind(order.type);
  if (!kind || !(newPrice > 0)) return { kind: 'back' };
  const pd = env.market.price_decimals;
  const limitPriced = isLimitPriced(order);
  if (limitPriced && env.farFromMark(newPrice)) return { kind: 'back', error: 'modify_order_far_from_mark_price_warning' };
  if (!limitPriced && !env.context.markPrice) return { kind: 'back' };
  const inputs = {
    kind,
    order,
    market: env.market,
    size: order.initial_base_amount.toFixed(env.market.size_decimals),
    limitPrice: (limitPriced ? newPrice : movedLimitPrice(order, newPrice)).toFixed(pd),
    triggerPrice: (limitPriced ? order.trigger_price : newPrice).toFixed(pd),
    maxSlTpSlippage: env.maxSlTpSlippage,
  };
  const verdict = checkModifyOrder(inputs, { ...env.context, farFromMark: false });
  if (verdict.blocking) return { kind: 'back', error: verdict.blocking };
  const warning = verdict.banners.find((b) => b !== verdict.blocking);
  return { kind: 'send', request: buildModifyRequest(inputs), ...(warning ? { warning } : {}) };
}
