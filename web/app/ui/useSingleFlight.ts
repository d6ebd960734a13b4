import { useCallback, useRef } from 'react';

/**
 * One send at a time per button. A button is disabled while its send is pending, but a second
 * click in the same tick lands before that render; this flag is set at once. `run` gets `done`,
 * to call when the send has settled either way.
 */
export function useSingleFlight() {
  const busy = useRef(false);
  return useCallback((run: (done: () => void) => void) => {
    if (busy.current) return;
    busy.current = true;
    run(() => {
      busy.current = false;
    });
  }, []);
}
