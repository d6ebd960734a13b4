// Order ids out of a confirmed transaction's event_info; ids beyond 2^53 stay exact as text.
import { memberOf } from '../../../../core/memberOf';
import { parseExactJson } from '../../../../core/exactJson';
/** The `i` of a member of the information, or of the information itself. */
const idIn = (info: unknown, member?: string) => idOf(memberOf(member ? memberOf(info, member) : info, 'i'));

const idOf = (value: unknown) => (value === undefined || value === null ? undefined : String(value));

/** A grouped order's ids: `to.i`, else `i`, split at commas. */
export async function groupedOrderIds(eventInfo: string | null | undefined): Promise<string[]> {
  const info = await parseExactJson(eventInfo);
  const raw = idIn(info, 'to') ?? idIn(info);
  return raw
    ? raw
        .split(',')
        .map((s) => s.trim())
        .filter(Boolean)
    : [];
}

/** One batch operation's id: `no.i`, else `to.i`, else `i`. */
export async function batchOrderId(eventInfo: string | null | undefined): Promise<string> {
  const info = await parseExactJson(eventInfo);
  return idIn(info, 'no') ?? idIn(info, 'to') ?? idIn(info) ?? '';
}
