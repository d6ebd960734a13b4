// What the price and figure boxes accept as the user types.
import { sanitizeDecimalText } from '../../../../core/format/sanitizeDecimalInput';
import { fitsUint32, fitsUint48 } from '../../../../trading/orderModel/scaledInteger';

/** Price text at the market's decimals whose scaled value fits the wire's price field; null refuses it. */
export function acceptPriceText(raw: string, priceDecimals: number): string | null {
  const clean = sanitizeDecimalText(raw, priceDecimals);
  if (clean === null) return null;
  return clean === '' || fitsUint32(clean, priceDecimals) ? clean : null;
}

export function acceptSizeText(raw: string, decimals: number): string | null {
  const clean = sanitizeDecimalText(raw, decimals);
  if (clean === null) return null;
  return clean === '' || fitsUint48(clean, decimals) ? clean : null;
}

/** Gain and loss boxes: two decimals and a leading minus sign. */
export function acceptFigureText(raw: string): string | null {
  if (raw === '-') return raw;
  return sanitizeDecimalText(raw, 2, true);
}
