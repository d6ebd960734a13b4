// Leverage figures of the leverage dialog; fractions are on the exchange's scale of 10,000.
const FRACTION_SCALE = 10_000;

export const leverageFromFraction = (fraction: number) => (fraction > 0 ? FRACTION_SCALE / fraction : 0);
export const largestLeverage = (minInitialMarginFraction: number) => leverageFromFraction(minInitialMarginFraction);
/** The wire carries the integer part: 3x gives 3333, 20x gives 500. */
export const fractionFromLeverage = (leverage: number) => Math.trunc(FRACTION_SCALE / leverage);

/** What the field keeps of a typed text: one decimal at most, capped at the largest leverage. */
export function acceptLeverageText(text: string, largest: number): string | null {
  if (text === '') return '';
  if (!/^\d*\.?\d?$/.test(text)) return null;
  return Number(text) > largest ? Math.floor(largest).toFixed(0) : text;
}

export const leverageFromSlider = (value: number) => Math.max(1, Math.round(value)).toFixed(0);

export function canConfirmLeverage(text: string, currentPositionLeverage: number): boolean {
  const n = Number(text);
  return text !== '' && n !== 0 && Number.isFinite(n) && n >= currentPositionLeverage;
}

export interface LeveragePosition {
  position: number;
  sign: number;
  avg_entry_price: number;
  allocated_margin: number;
  margin_mode: number;
}

/** |size| x mark / collateral; the cross account's value for cross, the isolated margin plus its PnL otherwise. */
export function currentPositionLeverage(
  position: LeveragePosition | undefined,
  mark: number,
  crossAccountValue: number | null,
  isolated: boolean,
): number {
  if (!position?.position || crossAccountValue === null) return 0;
  const collateral = isolated
    ? position.allocated_margin + position.position * (mark - position.avg_entry_price) * position.sign
    : crossAccountValue;
  if (collateral <= 0) return Number.POSITIVE_INFINITY;
  return (Math.abs(position.position) * mark) / collateral;
}

/** Where the current-leverage marker sits over the slider, and which way its label leans. */
export function markerPlacement(current: number, largest: number): { percent: number; nudge: 'right' | 'left' | null } {
  const percent = largest > 0 ? Math.min(100, (current / largest) * 100) : 0;
  return { percent, nudge: percent < 10 ? 'right' : percent > 90 ? 'left' : null };
}
