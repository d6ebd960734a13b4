import { sanitizeDecimalText } from '../../../core/format/sanitizeDecimalInput';

const MAX_SLIPPAGE_PERCENT = 10;

/** The field's next text, or null to keep the old one: two decimals at most, capped at 10. */
export function nextSlippageText(raw: string): string | null {
  const clean = sanitizeDecimalText(raw, 2);
  if (clean === null) return null;
  return Number(clean) > MAX_SLIPPAGE_PERCENT ? MAX_SLIPPAGE_PERCENT.toFixed(2) : clean;
}
