export * from './apiErrorKeys';
export * from './errorMessageKey';
export * from './orderChecks';
