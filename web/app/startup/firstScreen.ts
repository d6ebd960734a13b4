// What the first screen does not draw downloads after it: on the trade page once the order book
// shows its first ask and bid rows (the page's purpose), elsewhere once the page is idle after
// start-up. Neither waits forever.
import { useEffect, useState } from 'react';
import { afterStartup } from '../layout/loadWhen';

const TRADE_PAGE_LIMIT_MS = 8_000;
const OTHER_PAGE_LIMIT_MS = 4_000;

let drawn = () => {};
let marked = false;
let watching: Promise<void> | null = null;

/** The order book reports its first rows (kept when no one waits yet). */
export function markFirstScreenDrawn(): void {
  marked = true;
  drawn();
}

export function firstScreenDrawn(): Promise<void> {
  watching ??= new Promise<void>((resolve) => {
    drawn = resolve;
    if (marked || typeof window === 'undefined') return resolve();
    if (window.location.pathname.startsWith('/trade')) setTimeout(resolve, TRADE_PAGE_LIMIT_MS);
    else afterStartup(OTHER_PAGE_LIMIT_MS, resolve);
  });
  return watching;
}

/** True once the first screen is drawn: for pieces that would otherwise load while it still waits. */
export function useFirstScreenDrawn(): boolean {
  const [drawn, setDrawn] = useState(false);
  useEffect(() => {
    let live = true;
    void firstScreenDrawn().then(() => live && setDrawn(true));
    return () => {
      live = false;
    };
  }, []);
  return drawn;
}
