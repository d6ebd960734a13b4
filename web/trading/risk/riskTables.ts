// Risk parameters per perpetual market id. Only the rows the deployment has published
// are listed; other markets take the defaults. The FX rows sit mid-range of their
// published band (0.0007 to 0.0034) until the deployment's own values replace them.
const DEFAULT_RISK_VOLATILITY = 0.05;
const DEFAULT_RISK_DRIFT = 0;
const DEFAULT_RISK_BETA = 1;

const FX_MARKETS = [96, 97, 98, 99, 100, 105, 106, 107];
const FX_VOLATILITY = 0.002;

const riskVolatilityByMarket: Readonly<Record<number, number>> = {
  0: 0.036067741286590446,
  1: 0.022074680671040132,
  ...Object.fromEntries(FX_MARKETS.map((id) => [id, FX_VOLATILITY])),
  108: 0.05,
  109: 0.05,
  110: 0.05,
  111: 0.05,
  112: 0.05,
};

const riskDriftByMarket: Readonly<Record<number, number>> = {
  0: -0.008915135880506308,
  1: -0.007718603096267235,
  108: 0,
  109: 0,
  110: 0,
  111: 0,
  112: 0,
};

const riskBetaByMarket: Readonly<Record<number, number>> = {
  0: 1.28,
  1: 1,
  2: 1.31,
  3: 1.34,
  92: 1,
  ...Object.fromEntries(Array.from({ length: 42 }, (_, k) => [118 + k, 1])),
};

export const getMarketBeta = (marketId: number) => riskBetaByMarket[marketId] ?? DEFAULT_RISK_BETA;
export const getMarketVolatility = (marketId: number) => riskVolatilityByMarket[marketId] ?? DEFAULT_RISK_VOLATILITY;
export const getMarketDrift = (marketId: number) => riskDriftByMarket[marketId] ?? DEFAULT_RISK_DRIFT;
