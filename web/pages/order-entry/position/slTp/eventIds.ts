// Order ids out of a confirmed transaction's event_info; ids beyond 2^53 stay exact as text.
import JSONbig from 'json-bigint';

const parser = JSONbig({ storeAsString: true });

function parse(eventInfo: string | null | undefined): Record<string, { i?: unknown } | unknown> | null {
  if (!eventInfo) return null;
  try {
    return parser.parse(eventInfo) as Record<string, unknown>;
  } catch {
    return null;
  }
}

const idOf = (value: unknown) => (value === undefined || value === null ? undefined : String(value));

/** A grouped order's ids: `to.i`, else `i`, split at commas. */
export function groupedOrderIds(eventInfo: string | null | undefined): string[] {
  const info = parse(eventInfo) as { to?: { i?: unknown }; i?: unknown } | null;
  const raw = idOf(info?.to?.i) ?? idOf(info?.i);
  return raw ? raw.split(',').map((s) => s.trim()).filter(Boolean) : [];
}

/** One batch operation's id: `no.i`, else `to.i`, else `i`. */
export function batchOrderId(eventInfo: string | null | undefined): string {
  const info = parse(eventInfo) as { no?: { i?: unknown }; to?: { i?: unknown }; i?: unknown } | null;
  return idOf(info?.no?.i) ?? idOf(info?.to?.i) ?? idOf(info?.i) ?? '';
}
