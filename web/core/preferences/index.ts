export { preferenceShape, preferencesSchema, type Preferences, type PreferenceKey, type Timeline } from './schema';
export { defaultPreferences } from './defaults';
export { parsePreferences } from './parsePreferences';
export { usePreference } from './usePreference';
