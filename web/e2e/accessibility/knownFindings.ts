// Findings known today on the pages another change is mending, by route. Nothing may be added:
// a finding not listed fails, and so does an entry that no longer occurs, so the table only
// shrinks. The trade page, its dialogs and the frame have none and never get any.
import type { Where } from './routeVisits';

/** [rule, selector, the visits it occurs in when not all four]. */
export type KnownFinding = [rule: string, selector: string, where?: Where[]];

export const KNOWN: Record<string, KnownFinding[]> = {};
