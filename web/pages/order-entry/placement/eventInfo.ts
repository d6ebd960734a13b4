import JSONbig from 'json-bigint';

const parser = JSONbig({ storeAsString: true });

/** The created order's id: `to.i`, else `i`, first piece of a comma list; "" when unreadable. */
export function orderIdFromEventInfo(eventInfo: string | null | undefined): string {
  if (!eventInfo) return '';
  try {
    const info = parser.parse(eventInfo) as { to?: { i?: unknown }; i?: unknown } | null;
    const raw = info?.to ? info.to.i : info?.i;
    return raw === undefined || raw === null ? '' : String(raw).split(',')[0].trim();
  } catch {
    return '';
  }
}
