// A take-profit or stop-loss order for a position: reduce-only, on the closing side.
import { OrderType, TimeInForce } from '../../../../trading/orderModel/enums';
import { toScaledInteger } from '../../../../trading/orderModel/scaledInteger';
import type { CreateOrderParams } from '../../../../tx/builders/orderSigning';

export const SL_TP_EXPIRY_MS = 28 * 24 * 60 * 60 * 1000;

export interface BuildSlTpOrderInput {
  accountIndex: number;
  market: { market_id: number; price_decimals: number };
  position: { sign: number };
  isSL: boolean;
  isLimit: boolean;
  triggerPrice: string;
  limitPrice: string | null;
  maxSlTpSlippage: number;
  baseAmount?: number;
  /** One clock reading for every order of a request: grouped orders must share their expiry. */
  now: number;
}

function slTpOrderType(isSL: boolean, isLimit: boolean): OrderType {
  if (isSL) return isLimit ? OrderType.OrderTypeStopLossLimit : OrderType.OrderTypeStopLoss;
  return isLimit ? OrderType.OrderTypeTakeProfitLimit : OrderType.OrderTypeTakeProfit;
}

/** The worst price a market-type trigger order accepts: below the trigger when it sells. */
export function slippageBoundPrice(trigger: number, sells: boolean, slippagePercent: number): number {
  const s = slippagePercent / 100;
  return trigger * (sells ? 1 - s : 1 + s);
}

export function buildSlTpOrder(p: BuildSlTpOrderInput): CreateOrderParams {
  const d = p.market.price_decimals;
  const isLong = p.position.sign !== -1;
  const trigger = Number(p.triggerPrice) || 0;
  const price =
    p.limitPrice !== null && p.limitPrice.trim() !== ''
      ? toScaledInteger(p.limitPrice, d)
      : toScaledInteger(slippageBoundPrice(trigger, isLong, p.maxSlTpSlippage).toFixed(d), d);
  return {
    clientOrderIndex: 0,
    accountIndex: p.accountIndex,
    orderBookIndex: p.market.market_id,
    baseAmount: p.baseAmount ?? 0,
    price,
    isAsk: isLong ? 1 : 0,
    reduceOnly: 1,
    orderType: slTpOrderType(p.isSL, p.isLimit),
    timeInForce: p.isLimit ? TimeInForce.OrderGoodTillTime : TimeInForce.OrderImmediateOrCancel,
    orderExpiry: p.now + SL_TP_EXPIRY_MS,
    triggerPrice: toScaledInteger(trigger, d),
  };
}
