export * from './createAppSelector';
export * from './params';
export * from './fieldSelectors';
export * from './accountSelectors';
export * from './accountFigures';
export * from './accountTables';
