export * from './enums';
export * from './scaledInteger';
export * from './formMapping';
export * from './orderRequest';
export * from './twap';
