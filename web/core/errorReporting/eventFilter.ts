import type { ErrorEvent } from '@sentry/react';

const IGNORED_ERROR_TEXTS = [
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
  if (event.transaction) event.transaction = event.transaction.replace(/\/trade\/\w+/, '/trade/{coin}');
  event.tags = { ...event.tags, 'app.version': ctx.commitHash };
  return event;
}
