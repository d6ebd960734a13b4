// What every service module shares: the request record handed to it, the answers it gives back,
// and the loopback rules of the process.

/** Pages the services answer across origins: the client on a loopback host, any port. */
const LOOPBACK_ORIGIN = /^http:\/\/(localhost|127\.0\.0\.1|\[::1\])(:\d{1,5})?$/;

export const isLoopbackOrigin = (origin) => typeof origin === 'string' && LOOPBACK_ORIGIN.test(origin);

/** 127.0.0.0/8 and ::1 only: the services never listen where another machine could reach them. */
export const isLoopbackAddress = (address) => /^127(\.\d{1,3}){3}$/.test(address) || address === '::1';

/** The largest body a request may carry unless its service says otherwise. */
export const MAX_BODY_BYTES = 64 * 1024;

export const json = (status, value, headers = {}) => ({ status, type: 'application/json', body: JSON.stringify(value), headers });
export const text = (status, body, type = 'text/plain; charset=utf-8', headers = {}) => ({ status, type, body, headers });
export const notFound = (what) => json(404, { error: `${what} not found` });
export const badRequest = (message) => json(400, { error: message });

/** The body as JSON; an empty body reads as {}. Throws a 400 answer for anything else. */
export function jsonBody(request) {
  if (!request.body.trim()) return {};
  try {
    const value = JSON.parse(request.body);
    if (value && typeof value === 'object' && !Array.isArray(value)) return value;
  } catch {
    /* answered below */
  }
  throw badRequest('the body must be a JSON object');
}

/** Reads a request body up to `limit` bytes; a longer one is refused before it is all read. */
export function readBody(req, limit = MAX_BODY_BYTES) {
  return new Promise((resolve, reject) => {
    const chunks = [];
    let size = 0;
    req.on('data', (chunk) => {
      size += chunk.length;
      if (size > limit) {
        reject(json(413, { error: `body over ${limit} bytes` }));
        req.destroy();
        return;
      }
      chunks.push(chunk);
    });
    req.on('end', () => resolve(Buffer.concat(chunks).toString('utf8')));
    req.on('error', reject);
  });
}

/** Keeps the newest `limit` entries of a service's record of what it received. */
export function boundedLog(limit = 1000) {
  const entries = [];
  return {
    add(entry) {
      entries.push({ ...entry, at: Date.now() });
      if (entries.length > limit) entries.splice(0, entries.length - limit);
    },
    list: () => entries.slice(),
    clear: () => entries.splice(0, entries.length),
  };
}
