import JSONbig from 'json-bigint';
import { memberOf } from '../../../core/memberOf';

const parser = JSONbig({ storeAsString: true });

/** The created order's id: `to.i`, else `i`, first piece of a comma list; "" when unreadable. */
export function orderIdFromEventInfo(eventInfo: string | null | undefined): string {
  if (!eventInfo) return '';
  try {
    const info: unknown = parser.parse(eventInfo);
    const to = memberOf(info, 'to');
    const raw = to ? memberOf(to, 'i') : memberOf(info, 'i');
    return raw === undefined || raw === null ? '' : String(raw).split(',')[0].trim();
  } catch {
    return '';
  }
}
