/** The front end's own changelog, newest first; provided by the information pages. */
export interface ChangelogEntry {
  version: string;
}

let entries: readonly ChangelogEntry[] = [];

export function provideChangelogEntries(list: readonly ChangelogEntry[]): void {
  entries = list;
}

/** The running front end's version: the newest changelog entry's, "v0.0.0" without entries. */
export function changelogVersionText(list: readonly ChangelogEntry[] = entries): string {
  return list[0]?.version ?? 'v0.0.0';
}
