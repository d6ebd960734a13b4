// Amounts cross into contract calls as integers of the token's smallest unit. The conversion is
// done on the digits (never through a float), so 18-decimal tokens stay exact.

const PLAIN_DECIMAL = /^(\d+)(?:\.(\d*))?$|^\.(\d+)$/;

/** "25.5" with 6 decimals -> 25500000n. Extra digits round to the nearest unit, halves up. */
export function toBaseUnits(amount: string, decimals: number): bigint {
  const text = amount.trim();
  const m = PLAIN_DECIMAL.exec(text);
  if (!m || !Number.isInteger(decimals) || decimals < 0) throw new Error(`Not a plain decimal amount: "${amount}"`);
  const whole = m[1] ?? '0';
  const fraction = m[2] ?? m[3] ?? '';
  const kept = fraction.slice(0, decimals).padEnd(decimals, '0');
  let units = BigInt(whole + kept);
  if (fraction.length > decimals && fraction.charCodeAt(decimals) >= '5'.charCodeAt(0)) units += 1n;
  return units;
}

/** 25500000n with 6 decimals, cut to 2 -> "25.5": rounded down to `cut` decimals, no trailing zeros. */
export function fromBaseUnits(units: bigint, decimals: number, cut: number = decimals): string {
  if (units < 0n) throw new Error('Negative token amount');
  const digits = units.toString().padStart(decimals + 1, '0');
  const whole = digits.slice(0, digits.length - decimals);
  const fraction = digits.slice(digits.length - decimals, digits.length - decimals + Math.max(0, cut)).replace(/0+$/, '');
  return fraction ? `${whole}.${fraction}` : whole;
}
