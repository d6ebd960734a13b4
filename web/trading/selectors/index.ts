export * from './tokenImages';
export * from './tokenSelectors';
export * from './marketSelectors';
export * from './statsSelectors';
export * from './orderFormSelectors';
export * from './bookSelectors';
export * from './feeSelectors';
