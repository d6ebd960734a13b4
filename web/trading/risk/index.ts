export { normalCdf, liquidationProbability, computePortfolioRisk } from './portfolioRisk';
