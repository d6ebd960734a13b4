export {
  DEFAULT_RISK_VOLATILITY, DEFAULT_RISK_DRIFT, DEFAULT_RISK_BETA, riskVolatilityByMarket, riskDriftByMarket,
  riskBetaByMarket, getMarketBeta, getMarketVolatility, getMarketDrift,
} from './riskTables';
export {
  normalCdf, liquidationProbability, computePortfolioRisk, type RiskPosition, type PortfolioRisk,
} from './portfolioRisk';
