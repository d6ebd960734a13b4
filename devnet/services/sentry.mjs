// The error-reporting service's intake: POST /sentry/api/<project>/envelope/, where the client's
// error-report client sends its envelopes (errors, transactions, sessions) for the project its DSN
// names. Like the service, it refuses a project or a public key it does not know; what it takes
// is kept as received, whole and item by item, so a suite can read what left the page.
import { boundedLog, json, notFound } from './http.mjs';

/** The devnet project: its DSN is `http://<key>@<services>/sentry/<project>` (web/.env.devnet, web/.env.e2e). */
export const SENTRY_PROJECT = '4505';
export const SENTRY_PUBLIC_KEY = 'd0e5c1f7a3b94c2e8f6a1b3c5d7e9f02';
export const SENTRY_MAX_BODY_BYTES = 1024 * 1024;

/**
 * An envelope is a header line, then per item a header line and its payload: `length` bytes when
 * the item header gives them, else up to the next newline. Payloads that are JSON are parsed.
 */
export function parseEnvelope(body) {
  const bytes = Buffer.from(body, 'utf8');
  let at = 0;
  const line = () => {
    let end = bytes.indexOf(0x0a, at);
    if (end < 0) end = bytes.length;
    const text = bytes.subarray(at, end).toString('utf8');
    at = end + 1;
    return text;
  };
  const header = JSON.parse(line());
  const items = [];
  while (at < bytes.length) {
    const head = line();
    if (!head.trim()) continue;
    const itemHeader = JSON.parse(head);
    let payload;
    if (typeof itemHeader.length === 'number') {
      payload = bytes.subarray(at, at + itemHeader.length).toString('utf8');
      at += itemHeader.length + 1;
    } else {
      payload = line();
    }
    let parsed = payload;
    try {
      parsed = JSON.parse(payload);
    } catch {
      /* attachments and other plain payloads stay text */
    }
    items.push({ type: itemHeader.type, header: itemHeader, payload: parsed });
  }
  return { header, items };
}

/** The public key of a request: the query's `sentry_key` (what the browser client sends), else the envelope header's DSN. */
function publicKeyOf(request, header) {
  const fromQuery = request.query.get('sentry_key');
  if (fromQuery) return fromQuery;
  const dsn = typeof header?.dsn === 'string' ? header.dsn : '';
  return /^\w+:\/\/(\w+)@/.exec(dsn)?.[1] ?? '';
}

export function sentry({ project = SENTRY_PROJECT, publicKey = SENTRY_PUBLIC_KEY } = {}) {
  const received = boundedLog();
  let refused = 0;

  function intake(request, projectId) {
    if (projectId !== project) {
      refused += 1;
      return json(403, { detail: 'unknown project' });
    }
    let envelope;
    try {
      envelope = parseEnvelope(request.body);
    } catch {
      refused += 1;
      return json(400, { detail: 'malformed envelope' });
    }
    if (publicKeyOf(request, envelope.header) !== publicKey) {
      refused += 1;
      return json(403, { detail: 'unknown public key' });
    }
    received.add({ header: envelope.header, items: envelope.items, query: request.query.toString(), body: request.body });
    return json(200, { id: envelope.header.event_id ?? '' });
  }

  const state = () => ({ received: received.list(), refused });

  return {
    name: 'sentry',
    maxBodyBytes: SENTRY_MAX_BODY_BYTES,
    handle(request) {
      const match = /^\/api\/([^/]+)\/envelope\/?$/.exec(request.path);
      if (request.method === 'POST' && match) return intake(request, decodeURIComponent(match[1]));
      return notFound(`route ${request.method} ${request.path}`);
    },
    control(request) {
      if (request.method === 'GET' && request.path === '/') return json(200, state());
      return notFound(`command ${request.path}`);
    },
    state,
    reset() {
      received.clear();
      refused = 0;
    },
  };
}
