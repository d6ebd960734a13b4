export * from './types';
export * from './orderTexts';
export * from './orderStatus';
export * from './orderFigures';
export * from './tradeForAccount';
export * from './compare';
export * from './lists';
export * from './repeatOrder';
