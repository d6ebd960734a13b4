import { createSelectorCreator, lruMemoize } from 'reselect';

// Five entries, so that up to five components asking one selector with different
// parameters do not evict each other's results.
const CACHE_SIZE = 5;

// Some selectors pass a present value through and only fill in a default while loading.
const devModeChecks = { identityFunctionCheck: 'never' } as const;

export const createAppSelector = createSelectorCreator({
  devModeChecks,
  memoize: lruMemoize,
  memoizeOptions: { maxSize: CACHE_SIZE },
  argsMemoize: lruMemoize,
  argsMemoizeOptions: { maxSize: CACHE_SIZE },
});

/** Structural equality for plain data: numbers, texts, arrays and records. */
function deepEqual(a: unknown, b: unknown): boolean {
  if (Object.is(a, b)) return true;
  if (typeof a !== 'object' || typeof b !== 'object' || a === null || b === null) return false;
  if (Array.isArray(a) !== Array.isArray(b)) return false;
  const ka = Object.keys(a);
  const kb = Object.keys(b);
  if (ka.length !== kb.length) return false;
  return ka.every((k) => deepEqual((a as Record<string, unknown>)[k], (b as Record<string, unknown>)[k]));
}

/**
 * Like createAppSelector, but a fresh result deeply equal to a cached one is replaced by
 * the cached object: prices rebuilt on every stream flush keep their reference while the
 * markets a consumer reads have not moved.
 */
export const createAppSelectorDeep = createSelectorCreator({
  devModeChecks,
  memoize: lruMemoize,
  memoizeOptions: { maxSize: CACHE_SIZE, resultEqualityCheck: deepEqual },
  argsMemoize: lruMemoize,
  argsMemoizeOptions: { maxSize: CACHE_SIZE },
});

/** Attaches the system's name to a result function and returns it unchanged. */
export function selectorName<F extends (...args: never[]) => unknown>(name: string, fn: F): F {
  Object.defineProperty(fn, 'name', { value: name });
  return fn;
}

interface SelectorStat {
  name: string;
  totalCalls: number;
  totalTimeMs: number;
  avgTimeMs: number;
}
const stats: SelectorStat[] = [];
const getSelectorStats = (): SelectorStat[] => [...stats].sort((a, b) => b.totalCalls - a.totalCalls);
const clearSelectorStats = (): void => {
  stats.length = 0;
};

/** Debugging hooks on the window; nothing records, so the list stays empty. */
export function exposeSelectorStats(target: object = globalThis) {
  Object.assign(target, { getSelectorStats, clearSelectorStats });
}
