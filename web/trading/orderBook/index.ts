export * from './types';
export * from './walk';
export * from './marketPrice';
export * from './grouping';
export * from './depth';
export * from './tradeFilter';
export { scaleBookPrice, toFixedDigits } from './digits';
