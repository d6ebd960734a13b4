export * from './klineStyles';
export * from './klineBars';
export * from './labelMetrics';
export { chartColors } from './chartPalette';
