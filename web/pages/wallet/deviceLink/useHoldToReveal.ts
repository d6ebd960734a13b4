// A press that must be held for the whole duration; releasing early empties it.
import { useCallback, useEffect, useRef, useState } from 'react';

const HOLD_TO_REVEAL_MS = 2_000;

export function useHoldToReveal(onComplete: () => void, durationMs = HOLD_TO_REVEAL_MS) {
  const [progress, setProgress] = useState(0);
  const started = useRef<number | null>(null);
  const frame = useRef<ReturnType<typeof setInterval>>(undefined);

  const stop = useCallback(() => {
    clearInterval(frame.current);
    started.current = null;
    setProgress(0);
  }, []);

  const start = useCallback(() => {
    clearInterval(frame.current);
    started.current = Date.now();
    frame.current = setInterval(() => {
      const elapsed = Date.now() - (started.current ?? Date.now());
      if (elapsed >= durationMs) {
        stop();
        onComplete();
      } else setProgress(elapsed / durationMs);
    }, 50);
  }, [durationMs, onComplete, stop]);

  useEffect(() => () => clearInterval(frame.current), []);
  return { progress, start, stop };
}
