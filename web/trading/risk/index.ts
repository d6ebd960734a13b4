export * from './riskTables';
export * from './portfolioRisk';
