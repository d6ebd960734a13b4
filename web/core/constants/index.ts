export * from './languages';
export * from './limits';
export * from './chains';
export * from './orderBookGrouping';
export * from './shareTexts';
export * from './productLinks';
export * from './maintenance';
export { thousandfoldSymbolAliases } from '../store/marketKeys';
