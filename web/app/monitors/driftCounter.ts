const DRIFT_LIMIT_MS = 60_000;
export const DRIFT_READINGS_TO_WARN = 3;

/**
 * The count of consecutive drifting readings after a new drift value. A drift of 0 means the
 * status call failed: it neither counts nor resets.
 */
export function nextDriftCount(count: number, drift: number): number {
  if (drift === 0) return count;
  return Math.abs(drift) > DRIFT_LIMIT_MS ? count + 1 : 0;
}
