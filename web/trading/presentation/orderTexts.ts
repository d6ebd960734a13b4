import { OrderKind } from '../orderModel/enums';
import type { Translate } from './types';

const KIND_KEYS: Record<OrderKind, string> = {
  [OrderKind.Market]: 'market',
  [OrderKind.Limit]: 'limit',
  [OrderKind.StopLossLimit]: 'stop_limit',
  [OrderKind.TakeProfitLimit]: 'take_profit_limit',
  [OrderKind.StopLoss]: 'stop_market',
  [OrderKind.TakeProfit]: 'take_profit_market',
  [OrderKind.Twap]: 'twap',
  [OrderKind.Scale]: 'scale',
};

/** Text of a form kind; the key itself without a translate function. */
export function getOrderKindText(kind: OrderKind, t?: Translate): string {
  const key = KIND_KEYS[kind] ?? '';
  return t && key ? t(key) : key;
}

/** The confirm button: "Place {{type}} Order". */
export const getPlaceOrderText = (kind: OrderKind, t: Translate) => t('place_x_order', { type: getOrderKindText(kind, t) });

const PLACEABLE_TYPE_KEYS: Record<string, string> = {
  market: 'market',
  limit: 'limit',
  'stop-loss': 'sl_market',
  'stop-loss-limit': 'sl_limit',
  'take-profit': 'tp_market',
  'take-profit-limit': 'tp_limit',
  twap: 'twap',
};
const TYPE_KEYS: Record<string, string> = { ...PLACEABLE_TYPE_KEYS, 'twap-sub': 'twap_sub', liquidation: 'liquidation' };

/** The text key of an order type, or nothing for a type it does not know. */
export const findOrderTypeKey = (type: string): string | undefined => TYPE_KEYS[type];

export function getOrderTypeKey(type: string): string {
  return findOrderTypeKey(type) ?? 'market';
}

/** Only the kinds a trader can place; the empty text for the others. */
export function getOrderTypeText(type: string, t?: Translate): string {
  const key = PLACEABLE_TYPE_KEYS[type];
  if (!key) return '';
  return t ? t(key) : key;
}

export function getSideLabelKey({ isShort, isSpot }: { isShort: boolean; isSpot: boolean }): string {
  if (isSpot) return isShort ? 'sell' : 'buy';
  return isShort ? 'short' : 'long';
}

export function getTradeSideKey({
  isShort,
  isSpot,
  isClosing,
  isChangingSide,
}: {
  isShort: boolean;
  isSpot: boolean;
  isClosing?: boolean | null;
  isChangingSide?: boolean | null;
}): string {
  if (isSpot) return isShort ? 'sell' : 'buy';
  if (isChangingSide) return isShort ? 'change_short' : 'change_long';
  if (isClosing) return isShort ? 'close_long' : 'close_short';
  return isShort ? 'open_short' : 'open_long';
}

const STOP_LOSS_TYPES = new Set(['stop-loss', 'stop-loss-limit']);
const TAKE_PROFIT_TYPES = new Set(['take-profit', 'take-profit-limit']);

export function getTriggerStatusText(
  status: string,
  type: string,
  isAsk: boolean,
  triggerPrice: number,
  market: { price_decimals: number },
  t: Translate,
): string {
  if ((type === 'stop-loss-limit' || type === 'take-profit-limit') && status === 'open') return t('triggered');
  const price = triggerPrice.toFixed(market.price_decimals);
  if (STOP_LOSS_TYPES.has(type)) return t(isAsk ? 'price_below_trigger_price' : 'price_above_trigger_price', { triggerPrice: price });
  if (TAKE_PROFIT_TYPES.has(type)) return t(isAsk ? 'price_above_trigger_price' : 'price_below_trigger_price', { triggerPrice: price });
  return '-';
}
