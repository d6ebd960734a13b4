export * from './schema';
export { defaultPreferences } from './defaults';
export { parsePreferences } from './parsePreferences';
export { usePreference } from './usePreference';
