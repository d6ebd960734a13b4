import { formatCurrency, formatPercent, formatTwoSidedUsd } from '../../../core/format/numberFormat';
import type { ScoreColumn } from '../../../trading/competitions/competitions';
import { floorToFixed } from '../../../trading/orderModel/scaledInteger';

// Exact floor: 0.29 * 100 is 28.999... in binary and would show 0.28.
const floor2 = (v: number) => floorToFixed(v, 2);
const capitalise = (s: string) => s.charAt(0).toUpperCase() + s.slice(1);

/** A score as its column shows it. */
export function scoreText(column: ScoreColumn, raw: unknown): string {
  const n = Number(raw);
  switch (column.format) {
    case 'points':
      return floor2(Number.isFinite(n) ? n : 0);
    case 'decimal2':
      return (Number.isFinite(n) ? n : 0).toFixed(2);
    case 'currency':
      return formatCurrency(Number.isFinite(n) ? n : 0);
    case 'percent':
      return formatPercent(Number.isFinite(n) ? n : 0);
    case 'twoSidedUsd':
      return formatTwoSidedUsd(Number.isFinite(n) ? n : 0);
    case 'prize':
      return `${raw} QRN`;
    case 'capitalised':
      return capitalise(String(raw));
    default:
      return String(raw);
  }
}
