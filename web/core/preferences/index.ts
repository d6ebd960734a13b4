export { type Preferences } from './schema';
export { usePreference } from './usePreference';
