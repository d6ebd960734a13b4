import type { ErrorEvent } from '@sentry/react';

export const IGNORED_ERROR_TEXTS = [
  'The request failed and the interceptors did not return an alternative response',
  'Response returned an error code',
  'Failed to fetch',
  'not found rainbowkit',
  'Load failed',
  'User rejected request',
  'User rejected the request',
  'Canceled sign message',
  'doWhenApiIsReady',
  'getAttribute',
  'WebAssembly.Module',
  'WebAssembly.instantiate()',
];

export interface FilterContext {
  hostname: string;
  commitHash: string;
  print?: (label: string, text: string) => void;
}

const json = (value: unknown) => JSON.stringify(value ?? null, null, 2);

// A device-link token (a sealed API-key seed) rides in the page address as "d", in the
// fragment or the query, and tokens may ride in request queries: none of them may leave.
const SECRET_PARAMS = ['d', 'auth', 'authorization'];

function withoutSecrets(url: unknown): unknown {
  if (typeof url !== 'string' || url === '') return url;
  const [rest] = url.split('#');
  const q = rest.indexOf('?');
  if (q < 0) return rest;
  const query = new URLSearchParams(rest.slice(q + 1));
  for (const name of SECRET_PARAMS) query.delete(name);
  const kept = query.toString();
  return `${rest.slice(0, q)}${kept ? `?${kept}` : ''}`;
}

function scrubAddresses(event: ErrorEvent): void {
  if (event.request?.url) event.request.url = withoutSecrets(event.request.url) as string;
  for (const crumb of event.breadcrumbs ?? []) {
    const data = crumb.data as Record<string, unknown> | undefined;
    if (!data) continue;
    for (const key of ['url', 'from', 'to']) if (key in data) data[key] = withoutSecrets(data[key]);
  }
}

/** Decides what is sent: the first matching rule wins; null drops the event. */
export function filterErrorEvent(event: ErrorEvent, ctx: FilterContext): ErrorEvent | null {
  if (ctx.hostname.includes('localhost') && event.exception) {
    const print = ctx.print ?? ((label, text) => console.error(label, text));
    print('event.exception', json(event.exception));
    print('event.tags', json(event.tags));
    print('event.extra', json(event.extra));
    return null;
  }
  const message = event.exception?.values?.[0]?.value ?? '';
  if (IGNORED_ERROR_TEXTS.some((text) => message.includes(text))) return null;
  scrubAddresses(event);
  if (event.transaction) event.transaction = event.transaction.replace(/\/trade\/\w+/, '/trade/{coin}');
  event.tags = { ...event.tags, 'app.version': ctx.commitHash };
  return event;
}
