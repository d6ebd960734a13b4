import * as Sentry from '@sentry/react';
import { useEffect } from 'react';
import { createRoutesFromChildren, matchRoutes, useLocation, useNavigationType } from 'react-router';
import { filterErrorEvent } from './eventFilter';
import type { VersionInfo } from './versionInfo';

// The error-report client itself; errorReporter.ts loads it only when a project is configured.
export function initClient(dsn: string, version: VersionInfo, hostname: string, transport?: Sentry.BrowserOptions['transport']) {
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
    transport,
    beforeSend: (event) => filterErrorEvent(event, { hostname, commitHash: version.commitHash }),
  });
}

export const capture = (error: unknown, context?: Record<string, unknown>) =>
  Sentry.captureException(error, context ? { tags: context as Record<string, string> } : undefined);

export const setUser = (user: { id: string; l1_address: string } | null) => Sentry.setUser(user);
