import { useCallback } from 'react';
import { useAppStore } from '../store/appStore';
import type { PreferenceKey, Preferences } from './schema';

type Update<K extends PreferenceKey> = Preferences[K] | ((current: Preferences[K]) => Preferences[K]);

/** One preference and its setter; re-renders only when that key changes. */
export function usePreference<K extends PreferenceKey>(key: K): [Preferences[K], (update: Update<K>) => void] {
  const value = useAppStore((s) => s.preferences[key]);
  const setValue = useCallback(
    (update: Update<K>) => {
      const state = useAppStore.getState();
      const next = typeof update === 'function' ? update(state.preferences[key]) : update;
      state.setPreference(key, next);
    },
    [key],
  );
  return [value, setValue];
}
