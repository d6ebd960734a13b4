// The trade page's arrangement and a few "already seen" flags, persisted whole as one JSON entry.
import { useCallback } from 'react';
import { create } from 'zustand';
import { subscribeWithSelector } from 'zustand/middleware';
import { parseLayoutPreferences, type LayoutPreferenceKey, type LayoutPreferences } from './layoutSchema';

export const LAYOUT_STORAGE_KEY = 'layoutPreferences';

export interface LayoutState {
  layoutPreferences: LayoutPreferences;
  setLayoutPreference<K extends LayoutPreferenceKey>(key: K, value: LayoutPreferences[K]): void;
  loadLayoutPreferences(): void;
}

function readStored(): string | null {
  try {
    return globalThis.localStorage?.getItem(LAYOUT_STORAGE_KEY) ?? null;
  } catch {
    return null;
  }
}

export const useLayoutStore = create<LayoutState>()(
  subscribeWithSelector((set, get) => ({
    layoutPreferences: parseLayoutPreferences(null),
    setLayoutPreference(key, value) {
      const next = { ...get().layoutPreferences, [key]: value };
      try {
        globalThis.localStorage.setItem(LAYOUT_STORAGE_KEY, JSON.stringify(next));
      } catch {
        // A refused write leaves the state as it was.
        return;
      }
      set({ layoutPreferences: next });
    },
    loadLayoutPreferences() {
      set({ layoutPreferences: parseLayoutPreferences(readStored()) });
    },
  })),
);

useLayoutStore.getState().loadLayoutPreferences();

export const setLayoutPreference: LayoutState['setLayoutPreference'] = (key, value) =>
  useLayoutStore.getState().setLayoutPreference(key, value);
export const loadLayoutPreferences = () => useLayoutStore.getState().loadLayoutPreferences();

type Update<V> = V | ((current: V) => V);

/** One layout preference and a stable setter; an updater sees the live value, not the rendered one. */
export function useLayoutPreference<K extends LayoutPreferenceKey>(
  key: K,
): [LayoutPreferences[K], (update: Update<LayoutPreferences[K]>) => void] {
  const value = useLayoutStore((s) => s.layoutPreferences[key]);
  const setValue = useCallback(
    (update: Update<LayoutPreferences[K]>) => {
      const state = useLayoutStore.getState();
      const next = typeof update === 'function' ? update(state.layoutPreferences[key]) : update;
      state.setLayoutPreference(key, next);
    },
    [key],
  );
  return [value, setValue];
}
