// Query encoding: keys in insertion order, arrays as repeated pairs, objects as parent[member].

type QueryValue = unknown;
export type Query = Record<string, QueryValue>;

const enc = encodeURIComponent;

function pair(name: string, value: unknown): string {
  return `${enc(name)}=${enc(String(value))}`;
}

function encodeEntry(name: string, value: unknown): string {
  if (value instanceof Set) value = [...value];
  if (Array.isArray(value)) {
    if (value.length === 0) return `${enc(name)}=`;
    return value.map((element) => pair(name, element)).join('&');
  }
  if (value instanceof Date) return pair(name, value.toISOString());
  if (value !== null && typeof value === 'object') return encodeQuery(value as Query, name);
  return pair(name, value);
}

export function encodeQuery(query: Query, parent = ''): string {
  return Object.keys(query)
    .map((key) => encodeEntry(parent ? `${parent}[${key}]` : key, query[key]))
    .filter((piece) => piece.length > 0)
    .join('&');
}
