import { useEffect, useRef } from 'react';

/** Rewrites an element's text every second without re-rendering its owner. */
export function useCountdownText<T extends HTMLElement>(text: () => string) {
  const ref = useRef<T>(null);
  const latest = useRef(text);
  latest.current = text;
  useEffect(() => {
    const write = () => {
      if (ref.current) ref.current.textContent = latest.current();
    };
    write();
    const timer = setInterval(write, 1000);
    return () => clearInterval(timer);
  }, []);
  return ref;
}
