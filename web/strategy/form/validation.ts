// From the order form to a strategy configuration: the first failing step decides.
import { RANDOMIZED_TWAP, type StrategyConfig } from '../worker/types';

export const SIZE_JITTER = 0.3;
export const INTERVAL_JITTER = 0.4;
const MIN_FREQUENCY_SEC = 5;
const MAX_FREQUENCY_SEC = 3600;
const MIN_RUNTIME_SEC = 60;
const DEFAULT_SLIPPAGE_PCT = 3;
export { RANDOMIZED_TWAP };

export interface StrategyFormInput {
  accountIndex: number;
  marketId: number | null;
  size: number;
  durationMs: number;
  frequencySec: number;
  isShort: boolean;
  reduceOnly: boolean;
  /** The user's maximum slippage setting, when there is one. */
  maxSlippagePct?: number | null;
}

export type StrategyValidation = { ok: true; config: StrategyConfig } | { ok: false; error: string; formError: string | null };

/** "±30%" */
export const jitterText = (j: number) => `±${Math.round(j * 100)}%`;

export function validateStrategyForm(f: StrategyFormInput): StrategyValidation {
  if (f.marketId === null) return { ok: false, error: 'Select a market', formError: null };
  if (!(f.size > 0)) return { ok: false, error: 'Enter a size greater than 0', formError: null };
  if (!(f.durationMs >= MIN_RUNTIME_SEC * 1000)) {
    return { ok: false, error: 'Invalid running time', formError: `Runtime must be at least ${MIN_RUNTIME_SEC} seconds` };
  }
  if (!(f.frequencySec >= MIN_FREQUENCY_SEC && f.frequencySec <= MAX_FREQUENCY_SEC)) {
    return {
      ok: false,
      error: 'Invalid frequency',
      formError: `Frequency must be between ${MIN_FREQUENCY_SEC} and ${MAX_FREQUENCY_SEC} seconds`,
    };
  }
  const baseIntervalMs = f.frequencySec * 1000;
  if (baseIntervalMs > f.durationMs) return { ok: false, error: 'Invalid frequency', formError: 'Frequency is longer than runtime' };
  const slippage = f.maxSlippagePct;
  return {
    ok: true,
    config: {
      accountIndex: f.accountIndex,
      marketId: f.marketId,
      isAsk: f.isShort ? 1 : 0,
      totalSize: f.size,
      sliceCount: Math.max(2, Math.floor(f.durationMs / baseIntervalMs) + 1),
      baseIntervalMs,
      intervalJitter: INTERVAL_JITTER,
      sizeJitter: SIZE_JITTER,
      reduceOnly: f.reduceOnly,
      // The user's own cap wins over the default one.
      maxSlippagePct: typeof slippage === 'number' && Number.isFinite(slippage) && slippage > 0 ? slippage : DEFAULT_SLIPPAGE_PCT,
    },
  };
}

/** A typed frequency: whole numbers of at most 12 digits; above the maximum stores the maximum. */
export function nextFrequency(text: string): number | null {
  if (!/^\d{0,12}$/.test(text)) return null;
  const n = text === '' ? 0 : Number(text);
  return Math.min(MAX_FREQUENCY_SEC, Math.max(0, Math.floor(n)));
}
