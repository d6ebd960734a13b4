// The slice plan: seeded weights and delays, pure so the same seed always gives the same plan.
import { toScaledInteger } from '../../trading/orderModel/scaledInteger';
import type { PlannedSlice, StrategyConfig, StrategyMarket } from './types';

/** 32-bit generator; each draw lies in [0, 1). */
function mulberry32(seed: number): () => number {
  let a = seed >>> 0;
  return () => {
    a = (a + 0x6d2b79f5) >>> 0;
    let t = a;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}

/** The chain's scaled integers: a tenth of the smallest unit absorbs binary noise such as 0.29 * 100 = 28.999... */
export const toBaseUnits = (size: number, sizeDecimals: number): number => toScaledInteger(size, sizeDecimals);

const toPriceUnits = (price: number, priceDecimals: number): number => Math.max(1, toScaledInteger(price, priceDecimals));

const clampJitter = (j: number) => (Number.isFinite(j) ? Math.min(1, Math.max(0, j)) : 0);

/** Halves go up, also for the negative side that never occurs here. */
const roundHalfUp = (x: number) => Math.floor(x + 0.5);

export function seedOf(config: StrategyConfig, nowMs: number): number {
  return config.rngSeed !== undefined ? config.rngSeed >>> 0 : (nowMs % 2 ** 32) >>> 0;
}

export function buildSlicePlan(config: StrategyConfig, market: StrategyMarket, seed: number): PlannedSlice[] {
  const n = toBaseUnits(config.totalSize, market.size_decimals);
  if (!(n >= 1)) return [];
  const a = Math.min(Math.max(1, Math.floor(config.sliceCount) || 1), n);
  const draw = mulberry32(seed);

  const j = clampJitter(config.sizeJitter);
  const weights: number[] = [];
  for (let k = 0; k < a; k++) weights.push(1 + (2 * draw() - 1) * j);
  const w = weights.reduce((x, y) => x + y, 0) || 1;
  const amounts = weights.map((wk) => Math.max(1, roundHalfUp((n * wk) / w)));

  let d = n - amounts.reduce((x, y) => x + y, 0);
  const steps = Math.abs(d) + 2 * a + 10;
  for (let step = 0, k = a - 1; step < steps && d !== 0; step++, k = k === 0 ? a - 1 : k - 1) {
    if (d > 0) {
      amounts[k] += 1;
      d -= 1;
    } else if (amounts[k] - 1 >= 1) {
      amounts[k] -= 1;
      d += 1;
    }
  }

  const i = clampJitter(config.intervalJitter);
  return amounts.map((baseAmount, index) => ({
    index,
    baseAmount,
    delayMs: index === 0 ? 0 : Math.max(0, roundHalfUp(config.baseIntervalMs * (1 + (2 * draw() - 1) * i))),
  }));
}

/** The slice's limit: the reference moved by the slippage cap against the taker. */
export function slicePriceUnits(reference: number, isAsk: 0 | 1, maxSlippagePct: number, priceDecimals: number): number {
  const factor = isAsk ? 1 - maxSlippagePct / 100 : 1 + maxSlippagePct / 100;
  return toPriceUnits(reference * factor, priceDecimals);
}
