export * from './types';
export * from './basics';
export * from './accountFigures';
export * from './availableMargin';
export * from './liquidation';
export * from './whatIf';
export * from './maxSize';
