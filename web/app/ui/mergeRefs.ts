import type { Ref, RefCallback } from 'react';

/** Combines refs: none gives null, one is returned as it is, several become one callback ref. */
export function mergeRefs<T>(...refs: Array<Ref<T> | undefined | null>): Ref<T> | null {
  const present = refs.filter((r): r is NonNullable<Ref<T>> => r != null);
  if (present.length === 0) return null;
  if (present.length === 1) return present[0];
  const combined: RefCallback<T> = (value) => {
    for (const ref of present) {
      if (typeof ref === 'function') ref(value);
      else ref.current = value;
    }
  };
  return combined;
}
