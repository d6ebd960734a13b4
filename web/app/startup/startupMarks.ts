import { appSettings } from '../settings';

const STARTUP_RECORD = '__quorlinStartup';

declare global {
  interface Window {
    [STARTUP_RECORD]?: string[];
  }
}

/**
 * Records a start-up step so browser tests can check the order. Only devnet builds keep the
 * record; release builds compile this to nothing observable.
 */
export function markStartup(step: string): void {
  if (!appSettings.isDevnet || typeof window === 'undefined') return;
  (window[STARTUP_RECORD] ??= []).push(step);
}

/** Devnet builds only: hands a service to browser tests (the toast service, for one). */
export function exposeForTests(name: string, value: unknown): void {
  if (!appSettings.isDevnet || typeof window === 'undefined') return;
  Object.assign(window, { [`__quorlin_${name}`]: value });
}
