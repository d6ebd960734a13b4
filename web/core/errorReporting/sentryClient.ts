import * as Sentry from '@sentry/react';
import { useEffect } from 'react';
import { createRoutesFromChildren, matchRoutes, useLocation, useNavigationType } from 'react-router';
import { filterErrorEvent } from './eventFilter';
import { scrubSecrets } from './scrubSecrets';
import type { VersionInfo } from './versionInfo';

type TransportFactory = NonNullable<Sentry.BrowserOptions['transport']>;

/** Every envelope leaves scrubbed, whatever its items are: one choke point for every kind. */
const scrubbing =
  (make: TransportFactory): TransportFactory =>
  (options) => {
    const inner = make(options);
    return { ...inner, send: (envelope) => inner.send(scrubSecrets(envelope)) };
  };

// The error-report client itself; errorReporter.ts loads it only when a project is configured.
export function initClient(dsn: string, version: VersionInfo, hostname: string, transport?: TransportFactory) {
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
    transport: scrubbing(transport ?? Sentry.makeFetchTransport),
    beforeSend: (event) => filterErrorEvent(event, { hostname, commitHash: version.commitHash }),
  });
}

export const capture = (error: unknown, context?: Record<string, unknown>) =>
  Sentry.captureException(error, context ? { tags: context as Record<string, string> } : undefined);

export const setUser = (user: { id: string; l1_address: string } | null) => Sentry.setUser(user);
