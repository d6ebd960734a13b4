// The order-form values a past order fills in when the user repeats it.
import { OrderDirection } from '../orderModel/accountEnums';
import { OrderKind } from '../orderModel/enums';
import { floorToFixed } from '../orderModel/scaledInteger';
import { computeTwapProgress } from './orderFigures';
import type { OrderRecord } from './types';

const REPEATABLE: Record<string, OrderKind> = {
  market: OrderKind.Market,
  limit: OrderKind.Limit,
  'stop-loss': OrderKind.StopLoss,
  'stop-loss-limit': OrderKind.StopLossLimit,
  'take-profit': OrderKind.TakeProfit,
  'take-profit-limit': OrderKind.TakeProfitLimit,
  twap: OrderKind.Twap,
};

const WITH_LIMIT = new Set<OrderKind>([OrderKind.Limit, OrderKind.StopLossLimit, OrderKind.TakeProfitLimit]);
const WITH_TRIGGER = new Set<OrderKind>([OrderKind.StopLoss, OrderKind.StopLossLimit, OrderKind.TakeProfit, OrderKind.TakeProfitLimit]);

export interface RepeatOrderInput {
  order: OrderRecord;
  market: { size_decimals: number; price_decimals: number };
  baseAmount: number;
}

export interface RepeatedForm {
  kind: OrderKind;
  limitPrice: string;
  triggerPrice: string;
  reduceOnly: boolean;
  runtimeHours: string;
  runtimeMinutes: string;
  sizeInputValue: string;
  direction: OrderDirection;
}

const MAX_TWAP_HOURS = 24;

/** The form values a past order fills in; null for types that cannot be placed again. */
export function buildRepeatedForm({ order, market, baseAmount }: RepeatOrderInput): RepeatedForm | null {
  const kind = REPEATABLE[order.type];
  if (!kind) return null;
  let runtimeHours = '';
  let runtimeMinutes = '';
  if (kind === OrderKind.Twap) {
    const { orderCount } = computeTwapProgress(order, market.size_decimals);
    const seconds = Math.max(orderCount - 1, 0) * 30;
    const hours = Math.min(Math.floor(seconds / 3600), MAX_TWAP_HOURS);
    runtimeHours = hours ? String(hours) : '';
    runtimeMinutes = hours === MAX_TWAP_HOURS ? '' : String(Math.floor((seconds - 3600 * hours) / 60));
  }
  return {
    kind,
    limitPrice: WITH_LIMIT.has(kind) ? order.price.toFixed(market.price_decimals) : '',
    triggerPrice: WITH_TRIGGER.has(kind) ? order.trigger_price.toFixed(market.price_decimals) : '',
    reduceOnly: !!order.reduce_only,
    runtimeHours,
    runtimeMinutes,
    sizeInputValue: baseAmount ? floorToFixed(baseAmount, market.size_decimals) : '',
    direction: order.is_ask ? OrderDirection.Short : OrderDirection.Long,
  };
}
