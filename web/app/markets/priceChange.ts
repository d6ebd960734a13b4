/**
 * The day's price change (in percent) as the trade page writes it: two decimals, and the sign and
 * its colour only when the change survives that rounding, so a tiny fall never reads "-0.00%".
 */
export function priceChange(value: number, { plus = true } = {}): { text: string; className: string } {
  const shown = Math.round(value * 100) / 100;
  if (shown === 0) return { text: '0.00%', className: '' };
  return { text: `${shown > 0 && plus ? '+' : ''}${shown.toFixed(2)}%`, className: shown > 0 ? 'q-fg-success' : 'q-fg-danger' };
}
