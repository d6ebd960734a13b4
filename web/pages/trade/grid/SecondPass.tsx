// The order book is what the trade screen is opened for. The grid's other panels are drawn in a
// second pass, as a transition: it gives way to the browser between its parts, so the stream's
// first book answer is read and its rows drawn while those panels are still being rendered.
import { startTransition, Suspense, useEffect, useState, type ReactNode } from 'react';

/** True from the second pass on: set by a transition started once the caller has mounted. */
export function useSecondPass(): boolean {
  const [second, setSecond] = useState(false);
  useEffect(() => startTransition(() => setSecond(true)), []);
  return second;
}

/**
 * The children from the second pass on. Their own boundary shows nothing while a chunk of theirs
 * loads, rather than the transition holding every panel back until all have arrived.
 */
export function SecondPass({ shown, children }: { shown: boolean; children: ReactNode }) {
  return shown ? <Suspense fallback={null}>{children}</Suspense> : null;
}
