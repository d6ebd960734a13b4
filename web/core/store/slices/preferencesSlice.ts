import { coreConfig } from '../../init/coreConfig';
import { defaultPreferences } from '../../preferences/defaults';
import { parsePreferences } from '../../preferences/parsePreferences';
import type { PreferenceKey, Preferences } from '../../preferences/schema';
import { STORAGE_KEYS } from '../../storage/keys';

export interface PreferencesSlice {
  preferences: Preferences;
  setPreference: <K extends PreferenceKey>(key: K, value: Preferences[K]) => void;
  loadPreferences: () => void;
  persistenceSet: (...args: unknown[]) => void;
  persistenceGet: (...args: unknown[]) => null;
}

type Set = (partial: Partial<PreferencesSlice>) => void;
type Get = () => PreferencesSlice;

export const createPreferencesSlice = (set: Set, get: Get): PreferencesSlice => ({
  preferences: defaultPreferences(),
  setPreference: (key, value) => {
    // Values are not validated on write; the next load validates them.
    const preferences = { ...get().preferences, [key]: value };
    coreConfig.setItem(STORAGE_KEYS.preferences, JSON.stringify(preferences));
    set({ preferences });
  },
  loadPreferences: () => set({ preferences: parsePreferences(coreConfig.getItem(STORAGE_KEYS.preferences)) }),
  persistenceSet: () => {},
  persistenceGet: () => null,
});
