import { useCallback, useSyncExternalStore } from 'react';

/**
 * The few trade-layout flags the frame's own modals read (accepted terms, closed welcome).
 * They live in the trade page's layout preference store; until it is connected here they are
 * held in memory, with the terms counted as accepted so no modal stands in the way.
 */
export interface FrameLayoutFlags {
  acceptedToS: boolean;
  closedWelcomeModal: boolean;
  closedAccountTierSwitch: boolean;
}

let flags: FrameLayoutFlags = { acceptedToS: true, closedWelcomeModal: true, closedAccountTierSwitch: true };
const listeners = new Set<() => void>();

export function useFrameLayoutFlag<K extends keyof FrameLayoutFlags>(key: K): [FrameLayoutFlags[K], (value: FrameLayoutFlags[K]) => void] {
  const value = useSyncExternalStore(
    (listener) => { listeners.add(listener); return () => listeners.delete(listener); },
    () => flags[key],
  );
  const set = useCallback((next: FrameLayoutFlags[K]) => {
    flags = { ...flags, [key]: next };
    listeners.forEach((l) => l());
  }, [key]);
  return [value, set];
}

/** For tests. */
export function setFrameLayoutFlags(next: Partial<FrameLayoutFlags>): void {
  flags = { ...flags, ...next };
  listeners.forEach((l) => l());
}
