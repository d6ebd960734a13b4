/** 2 for whole numbers; more when the fraction starts with zeros, so tiny values stay visible. */
export function significantDecimals(x: number): number {
  if (Number.isInteger(x)) return 2;
  const fraction = Math.abs(x).toFixed(10).replace(/0+$/, '').split('.')[1] ?? '';
  if (!fraction.startsWith('00')) return 2;
  const first = fraction.search(/[1-9]/);
  return first < 0 ? 2 : Math.max(first + 1, 2);
}
