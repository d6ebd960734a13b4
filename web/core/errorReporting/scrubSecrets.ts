// Whatever the error-report client sends (errors, transactions, spans, breadcrumbs, logs) passes
// here on its way out: the device-link token (a sealed API-key seed, "d" in the page address's
// query or fragment) and the tokens that ride in request queries ("auth", "authorization") are
// cut from every text, wherever in the payload it sits.

export const FILTERED = '[Filtered]';
const SECRET_PARAMS = ['d', 'auth', 'authorization'];

// A parameter starts a text or follows "?", "&" or "#" (also percent-encoded, as inside another
// address); its value runs to the next parameter, fragment or white space.
const SECRET = new RegExp(`(^|[?&#]|%3F|%26|%23)(${SECRET_PARAMS.join('|')})(=|%3D)[^&#\\s"'<>]*`, 'gi');

export function scrubText(text: string): string {
  return text.replace(SECRET, (_match, lead: string, name: string, equals: string) => `${lead}${name}${equals}${FILTERED}`);
}

/** A copy of a payload with every text scrubbed; what is not plain data (bytes) is left as it is. */
export function scrubSecrets<T>(value: T): T {
  const seen = new WeakSet<object>();
  const walk = (v: unknown): unknown => {
    if (typeof v === 'string') return scrubText(v);
    if (!v || typeof v !== 'object' || seen.has(v)) return v;
    if (Array.isArray(v)) {
      seen.add(v);
      return v.map(walk);
    }
    if (Object.getPrototypeOf(v) !== Object.prototype && Object.getPrototypeOf(v) !== null) return v;
    seen.add(v);
    return Object.fromEntries(Object.entries(v).map(([key, inner]) => [key, walk(inner)]));
  };
  return walk(value) as T;
}
