export * from './layoutSchema';
export * from './layoutStore';
export * from './tradeLayouts';
export * from './columnVisibility';
