export * from './types';
export * from './constants';
export * from './builtIn';
export * from './placeholders';
export * from './liveReplacement';
