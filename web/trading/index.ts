// Markets and trading math: reference data, order model, book, account and fee arithmetic,
// error keys and presentation helpers. Pure: no store, no fetching, no React state.
export * from './referenceData';
export * from './orderModel';
export * from './orderBook';
export * from './accountMath';
export * from './fees';
export * from './errors';
export * from './presentation';
export * from './scale';
export * from './risk';
