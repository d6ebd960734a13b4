import Decimal from 'decimal.js';

// Wide enough that products of 48-bit amounts and rates never round.
export const Dec = Decimal.clone({ precision: 64, rounding: Decimal.ROUND_HALF_UP });
export type Dec = Decimal;
