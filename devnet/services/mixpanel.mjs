// The product-analytics service's intake: the three routes the browser client posts to under its
// configured host (/mixpanel/track/, /mixpanel/engage/, /mixpanel/groups/), each a form body whose
// `data` is the JSON of one record or a batch, plain or in base64. Records for another project
// token are refused, as the service refuses them; the rest are kept with the bodies they came in.
import { boundedLog, json, notFound, text } from './http.mjs';

/** The devnet project's token (web/.env.devnet, web/.env.e2e: `VITE_MIXPANEL_TOKEN`). */
export const MIXPANEL_TOKEN = 'devnet0analytics0project0token0';
export const MIXPANEL_MAX_BODY_BYTES = 1024 * 1024;

const ROUTES = { '/track/': 'track', '/engage/': 'engage', '/groups/': 'groups' };

// The client sends its cookies along (XMLHttpRequest with credentials), so the page may read the
// answer only when it is told credentials are allowed.
const CREDENTIALS = { 'access-control-allow-credentials': 'true' };

/** `data` as sent: JSON, or base64 of JSON. One record or a list of them. */
export function decodeData(data) {
  const trimmed = data.trim();
  const textOf = trimmed.startsWith('[') || trimmed.startsWith('{') ? trimmed : Buffer.from(trimmed, 'base64').toString('utf8');
  const value = JSON.parse(textOf);
  return Array.isArray(value) ? value : [value];
}

const tokenOf = (record) => record?.properties?.token ?? record?.$token;

export function mixpanel({ token = MIXPANEL_TOKEN } = {}) {
  const records = boundedLog(5000);
  const bodies = boundedLog();
  let refused = 0;

  function intake(request, endpoint) {
    const data = request.method === 'POST' ? new URLSearchParams(request.body).get('data') : request.query.get('data');
    let batch;
    try {
      batch = decodeData(data ?? '');
    } catch {
      refused += 1;
      return json(400, { status: 0, error: 'data is not a JSON record' }, CREDENTIALS);
    }
    bodies.add({ endpoint, query: request.query.toString(), body: request.body });
    let accepted = 0;
    for (const record of batch) {
      if (tokenOf(record) !== token) {
        refused += 1;
        continue;
      }
      records.add({ endpoint, record });
      accepted += 1;
    }
    const ok = accepted === batch.length;
    if (request.query.get('verbose') === '1') return json(200, { status: ok ? 1 : 0, error: ok ? null : 'token, missing or empty' }, CREDENTIALS);
    return text(200, ok ? '1' : '0', 'text/plain; charset=utf-8', CREDENTIALS);
  }

  const state = () => ({ records: records.list(), bodies: bodies.list(), refused });

  return {
    name: 'mixpanel',
    maxBodyBytes: MIXPANEL_MAX_BODY_BYTES,
    preflightHeaders: CREDENTIALS,
    handle(request) {
      const endpoint = ROUTES[request.path] ?? ROUTES[`${request.path}/`];
      if (endpoint && (request.method === 'POST' || request.method === 'GET')) return intake(request, endpoint);
      return notFound(`route ${request.method} ${request.path}`);
    },
    control(request) {
      if (request.method === 'GET' && request.path === '/') return json(200, state());
      return notFound(`command ${request.path}`);
    },
    state,
    reset() {
      records.clear();
      bodies.clear();
      refused = 0;
    },
  };
}
