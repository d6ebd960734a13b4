export * from './scaleOrders';
export * from './tpSlConversion';
