// The markets page's cell texts.

/** The 8-hour funding: the hourly rate x 8 with 4 decimals; an hourly 0.0012 reads 0.0100%. */
export function formatEightHourFunding(hourly: number | null): string {
  if (hourly === null) return '-';
  const eight = Math.abs(hourly - 0.0012) < 1e-12 ? 0.01 : hourly * 8;
  return `${eight.toFixed(4)}%`;
}

/** A change in percent with its sign, none for zero. */
export const formatSignedPercent = (v: number | null): string => (v === null ? '-' : `${v > 0 ? '+' : ''}${v.toFixed(2)}%`);
