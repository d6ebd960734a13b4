// Findings known on a page while a change mends it, by route. Nothing may be added: a finding not
// listed fails, and so does an entry that no longer occurs, so the table only shrinks. Today every
// route and dialog is clean and the table is empty.
import type { Where } from './routeVisits';

/** [rule, selector, the visits it occurs in when not all four]. */
export type KnownFinding = [rule: string, selector: string, where?: Where[]];

export const KNOWN: Record<string, KnownFinding[]> = {};
