const MAX_LENGTH = 12;

/**
 * Normalises a typed amount or price; null when the text is refused.
 * A comma reads as the decimal point, but a text where it may group thousands
 * ("1,234", "1,234,567", "1,234.5") is refused rather than read as a smaller number.
 */
export function sanitizeDecimalText(raw: string, decimals: number, allowNegative = false): string | null {
  const commas = (raw.match(/,/g) ?? []).length;
  if (commas > 1 || (commas === 1 && (raw.includes('.') || /\d,\d{3}$/.test(raw)))) return null;

  let text = raw.replace(/,/g, '.').replace(/^(-?)0+(?=\d)/, '$1');
  const negative = text.startsWith('-');
  if (negative && allowNegative) text = text.slice(1);
  if (text === '.') text = '0.';

  if (decimals === 0) {
    if (!/^\d{0,12}$/.test(text)) return null;
  } else {
    let pieces = text.split('.');
    if (pieces.length > 2) {
      while (pieces.length > 2 && pieces[pieces.length - 1] === '') pieces = pieces.slice(0, -1);
      text = pieces.length > 2 ? `${pieces.slice(0, -1).join('')}.${pieces[pieces.length - 1]}` : pieces.join('.');
    }
    if (text.length > MAX_LENGTH || !/^\d*\.?\d*$/.test(text)) return null;
    if ((text.split('.')[1] ?? '').length > decimals) return null;
  }
  return negative && allowNegative ? `-${text}` : text;
}

/** Rewrites the field in place; false tells the caller to ignore the change.
 * @public
 */
export function sanitizeDecimalInput(event: { target: { value: string } }, decimals: number, allowNegative = false): boolean {
  const text = sanitizeDecimalText(event.target.value, decimals, allowNegative);
  if (text === null) return false;
  event.target.value = text;
  return true;
}
