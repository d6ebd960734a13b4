import * as Sentry from '@sentry/react';
import { useEffect } from 'react';
import { createRoutesFromChildren, matchRoutes, useLocation, useNavigationType } from 'react-router';
import { filterErrorEvent } from './eventFilter';
import { sentryDsn } from './sentryDsn';
import type { VersionInfo } from './versionInfo';

let started = false;

export interface ErrorReportingOptions {
  dsn?: string | null;
  /** Replaces the network transport; tests record envelopes with it. */
  transport?: Sentry.BrowserOptions['transport'];
  hostname?: string;
}

/** Starts the error-report client; returns false when no project is configured. */
export function startErrorReporting(version: VersionInfo, options: ErrorReportingOptions = {}): boolean {
  const dsn = options.dsn === undefined ? sentryDsn() : options.dsn;
  if (!dsn) return false;
  const hostname = options.hostname ?? (typeof window === 'undefined' ? '' : window.location.hostname);
  Sentry.init({
    dsn,
    environment: 'mainnet',
    release: version.commitHash,
    integrations: [
      Sentry.reactRouterV7BrowserTracingIntegration({
        useEffect,
        useLocation,
        useNavigationType,
        createRoutesFromChildren,
        matchRoutes,
      }),
    ],
    tracesSampleRate: 0.1,
    replaysSessionSampleRate: 0,
    transport: options.transport,
    beforeSend: (event) => filterErrorEvent(event, { hostname, commitHash: version.commitHash }),
  });
  started = true;
  return true;
}

/** Hands an error to the client; nothing happens while reporting has not started. */
export function captureException(error: unknown, context?: Record<string, unknown>): string {
  if (!started) return '';
  try {
    return Sentry.captureException(error, context ? { tags: context as Record<string, string> } : undefined);
  } catch {
    return '';
  }
}
