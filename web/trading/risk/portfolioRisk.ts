import { getMarketBeta, getMarketDrift, getMarketVolatility } from './riskTables';

const P = 0.2316419;
const B = [0.3193815, -0.3565638, 1.781478, -1.821256, 1.330274];
const DENSITY = 0.3989423;

/** Standard normal distribution function by the classic polynomial approximation. */
export function normalCdf(x: number, mean = 0, sd = 1): number {
  const z = (x - mean) / sd;
  const t = 1 / (1 + P * Math.abs(z));
  const poly = t * (B[0] + t * (B[1] + t * (B[2] + t * (B[3] + t * B[4]))));
  const tail = DENSITY * Math.exp((-z * z) / 2) * poly;
  return z > 0 ? 1 - tail : tail;
}

export function liquidationProbability(
  sign: number,
  price: number,
  liquidationPrice: number | null | undefined,
  volatility: number,
  drift: number,
): number {
  if (liquidationPrice === null || liquidationPrice === undefined) return 0;
  const p = normalCdf((liquidationPrice - price) / (price || 1), drift, volatility);
  return sign < 0 ? 1 - p : p;
}

export interface RiskPosition {
  market_id: number;
  sign: number;
  position: number;
}

export interface PortfolioRisk {
  totalLong: number;
  totalShort: number;
  totalLongBeta: number;
  totalShortBeta: number;
  netPosition: number;
  netBeta: number;
  probabilityOfLiquidation: number;
  valueAtRisk: { current: number; total: number };
  isLoading: boolean;
}

/** One-sided 95 % move. */
const VAR_Z = 1.65;

type ById<T> = Readonly<Record<string | number, T | null | undefined>>;

export function computePortfolioRisk(
  positions: ById<RiskPosition> | readonly RiskPosition[] | null | undefined,
  isLoading: boolean,
  marks: ById<number> | null | undefined,
  liquidationPrices: ById<number> | null | undefined,
): PortfolioRisk {
  const risk: PortfolioRisk = {
    totalLong: 0,
    totalShort: 0,
    totalLongBeta: 0,
    totalShortBeta: 0,
    netPosition: 0,
    netBeta: 0,
    probabilityOfLiquidation: 0,
    valueAtRisk: { current: 0, total: 0 },
    isLoading: true,
  };
  if (!positions || !marks || !liquidationPrices) return risk;
  let longBeta = 0;
  let shortBeta = 0;
  let survival = 1;
  const list = (Array.isArray(positions) ? positions : Object.values(positions)) as (RiskPosition | null | undefined)[];
  for (const p of list) {
    if (!p) continue;
    const mark = marks[p.market_id];
    if (typeof mark !== 'number') continue;
    const value = p.position * mark;
    const vol = getMarketVolatility(p.market_id);
    const beta = getMarketBeta(p.market_id);
    if (p.sign > 0) {
      risk.totalLong += value;
      longBeta += value * beta;
    } else {
      risk.totalShort += value;
      shortBeta += value * beta;
    }
    risk.valueAtRisk.current += value * Math.min(vol * VAR_Z, 1);
    risk.valueAtRisk.total += value;
    survival *= 1 - liquidationProbability(p.sign, mark, liquidationPrices[p.market_id], vol, getMarketDrift(p.market_id));
  }
  risk.totalLongBeta = risk.totalLong ? longBeta / risk.totalLong : 0;
  risk.totalShortBeta = risk.totalShort ? shortBeta / risk.totalShort : 0;
  risk.netPosition = risk.totalLong - risk.totalShort;
  risk.netBeta = risk.netPosition ? (longBeta - shortBeta) / risk.netPosition : 0;
  risk.probabilityOfLiquidation = 1 - survival;
  risk.isLoading = isLoading;
  return risk;
}
