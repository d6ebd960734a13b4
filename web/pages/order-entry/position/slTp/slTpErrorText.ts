// The one message a position's take-profit or stop-loss validation shows; blocking follows isBlocking.
import type { SlTpValidation } from './validateSlTpTrigger';

export interface SlTpErrorText {
  message: string;
  blocking: boolean;
}

type Translate = (key: string, values?: Record<string, unknown>) => string;

export function getSlTpErrorKey(v: SlTpValidation, isSL: boolean, isShort: boolean): { key: string; blocking: boolean } | null {
  if (isSL) {
    if (v.beyondLiquidation) return { key: isShort ? 'sl_price_above_liq_price' : 'sl_price_below_liq_price', blocking: false };
    if (v.belowZero) return { key: 'sl_price_above_zero', blocking: true };
    if (v.tooHigh) return { key: 'sl_price_too_high', blocking: true };
    if (v.triggerPriceInvalid)
      return { key: isShort ? 'sl_trigger_price_above_mark_price' : 'sl_trigger_price_below_mark_price', blocking: true };
    return null;
  }
  if (v.belowZero) return { key: 'tp_price_above_zero', blocking: true };
  if (v.tooHigh) return { key: 'tp_price_too_high', blocking: true };
  if (v.triggerPriceInvalid)
    return { key: isShort ? 'tp_trigger_price_below_mark_price' : 'tp_trigger_price_above_mark_price', blocking: true };
  return null;
}

export function getSlTpErrorText(
  v: SlTpValidation,
  isSL: boolean,
  isShort: boolean,
  liquidationPrice: number | null | undefined,
  t: Translate,
  formatPrice: (n: number) => string = (n) => `$${n.toFixed(2)}`,
): SlTpErrorText | null {
  const found = getSlTpErrorKey(v, isSL, isShort);
  if (!found) return null;
  return { message: t(found.key, { price: liquidationPrice == null ? '' : formatPrice(liquidationPrice) }), blocking: found.blocking };
}
