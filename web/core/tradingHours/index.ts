export * from './session';
export { parseDaySpec, type SpecialDays } from './parse';
export * from './schedule';
export * from './sessionText';
