// How the account page reads its key and pages through an account's logs.
import { pubdataFilterKinds, withV2Variants } from '../logs/pubdataTypes';

export const EXPLORER_LOGS_PAGE_SIZE = 20;

const ADDRESS = /^0x[0-9a-fA-F]{40}$/;
export const isAddressKey = (key: string) => ADDRESS.test(key);
export const accountLookup = (key: string) => ({ by: isAddressKey(key) ? ('l1_address' as const) : ('index' as const), value: key });

const allSelected = (selection: readonly string[]) => pubdataFilterKinds.every((k) => selection.includes(k));

/** The selection after a click on a kind's row, or on the select-all row (no kind). */
export function toggleKind(selection: readonly string[], kind?: string): string[] {
  if (kind === undefined) return allSelected(selection) ? [] : [...pubdataFilterKinds];
  if (selection.length === 0) return [kind];
  return selection.includes(kind) ? selection.filter((k) => k !== kind) : [...selection, kind];
}

/** The kinds the service is asked for: none meaning every kind. */
export const requestKinds = (selection: readonly string[]) => (allSelected(selection) ? [] : withV2Variants(selection));

export const logsCacheKey = (param: string, selection: readonly string[]) =>
  ['accountLogs', { param, pubdataTypesKey: allSelected(selection) ? 'all' : [...selection].sort().join(',') }] as const;

/** The offset of the next page, counted on the logs as received; none after a short page. */
export const nextLogsOffset = (received: number, offset: number) =>
  received === EXPLORER_LOGS_PAGE_SIZE ? offset + EXPLORER_LOGS_PAGE_SIZE : undefined;
