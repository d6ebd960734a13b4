export * from './languages';
export * from './limits';
export * from './chains';
export * from '../../trading/orderBook/groupingDefaults';
export * from './shareTexts';
export * from './productLinks';
export * from './maintenance';
export { thousandfoldSymbolAliases } from '../../trading/referenceData/marketKeys';
