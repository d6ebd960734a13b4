import { memberOf } from '../../../core/memberOf';
import { parseExactJson } from '../../../core/exactJson';

/** The created order's id: `to.i`, else `i`, first piece of a comma list; "" when unreadable. */
export async function orderIdFromEventInfo(eventInfo: string | null | undefined): Promise<string> {
  const info = await parseExactJson(eventInfo);
  if (info === null) return '';
  const to = memberOf(info, 'to');
  const raw = to ? memberOf(to, 'i') : memberOf(info, 'i');
  return raw === undefined || raw === null ? '' : String(raw).split(',')[0].trim();
}
