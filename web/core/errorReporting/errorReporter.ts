import type { BrowserOptions } from '@sentry/react';
import { sentryDsn } from './sentryDsn';
import type { VersionInfo } from './versionInfo';

type Client = typeof import('./sentryClient');
export type ErrorReportUser = { id: string; l1_address: string } | null;

let client: Client | null = null;
// Set between start and the client's arrival: what happens meanwhile is handed over on arrival.
let waiting: Array<(c: Client) => void> | null = null;
let user: ErrorReportUser = null;

export interface ErrorReportingOptions {
  dsn?: string | null;
  /** Holds the client's download until it settles (the page's first screen); reports made meanwhile wait. */
  loadAfter?: Promise<unknown>;
  /** Replaces the network transport; tests record envelopes with it. */
  transport?: BrowserOptions['transport'];
  hostname?: string;
}

const whenLoaded = (step: (c: Client) => void) => {
  if (client) step(client);
  else waiting?.push(step);
};

/**
 * Starts the error-report client; false when no project is configured, and then its library
 * is never downloaded. Resolves once the client runs; errors caught before that are sent then.
 */
export async function startErrorReporting(version: VersionInfo, options: ErrorReportingOptions = {}): Promise<boolean> {
  const dsn = options.dsn === undefined ? sentryDsn() : options.dsn;
  if (!dsn) return false;
  if (client || waiting) return true;
  const hostname = options.hostname ?? (typeof window === 'undefined' ? '' : window.location.hostname);
  waiting = [];
  const stopEarly = captureEarlyErrors();
  try {
    await options.loadAfter;
    const loaded = await import('./sentryClient');
    loaded.initClient(dsn, version, hostname, options.transport);
    loaded.setUser(user);
    client = loaded;
  } catch (error) {
    console.error('Error reporting did not start', error);
    waiting = null;
    return false;
  } finally {
    stopEarly();
  }
  const steps = waiting;
  waiting = null;
  for (const step of steps) step(client);
  return true;
}

/** Until the client has installed its own handlers, the page's uncaught errors wait for it. */
function captureEarlyErrors(): () => void {
  if (typeof window === 'undefined') return () => {};
  const onError = (event: ErrorEvent) => captureException(event.error ?? event.message);
  const onRejection = (event: PromiseRejectionEvent) => captureException(event.reason);
  window.addEventListener('error', onError);
  window.addEventListener('unhandledrejection', onRejection);
  return () => {
    window.removeEventListener('error', onError);
    window.removeEventListener('unhandledrejection', onRejection);
  };
}

/** Hands an error to the client; nothing happens while reporting has not started. */
export function captureException(error: unknown, context?: Record<string, unknown>): string {
  if (!client) {
    whenLoaded((c) => void report(c, error, context));
    return '';
  }
  return report(client, error, context);
}

function report(c: Client, error: unknown, context?: Record<string, unknown>): string {
  try {
    return c.capture(error, context);
  } catch {
    return '';
  }
}

/** The account that error reports are tagged with; null clears it. */
export function setErrorReportUser(next: ErrorReportUser): void {
  user = next;
  try {
    client?.setUser(next);
  } catch {
    /* reporting not started */
  }
}
