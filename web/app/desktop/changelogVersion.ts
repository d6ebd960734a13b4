// The running build's version is the changelog's newest entry. The list itself (release notes)
// loads on its own, after start-up, so it stays out of the start-up script.
import { useEffect, useState } from 'react';

/** The front end's own changelog, newest first. */
export interface ChangelogEntry {
  version: string;
}

let entries: readonly ChangelogEntry[] | undefined;
let loading: Promise<readonly ChangelogEntry[]> | undefined;

export function provideChangelogEntries(list: readonly ChangelogEntry[]): void {
  entries = list;
}

export function loadChangelogEntries(): Promise<readonly ChangelogEntry[]> {
  if (entries) return Promise.resolve(entries);
  loading ??= import('../../core/constants/changelogEntries').then((m) => (entries ??= m.changelogEntries));
  return loading;
}

/** The newest entry's version, undefined without entries (the footer then shows no version link). */
const newestChangelogVersion = (list: readonly ChangelogEntry[] = entries ?? []): string | undefined => list[0]?.version;

/** The running front end's version: the newest changelog entry's, "v0.0.0" without entries. */
export function changelogVersionText(list: readonly ChangelogEntry[] = entries ?? []): string {
  return newestChangelogVersion(list) ?? 'v0.0.0';
}

/** The newest version once the changelog has loaded. */
export function useNewestChangelogVersion(): string | undefined {
  const [version, setVersion] = useState(() => (entries ? newestChangelogVersion(entries) : undefined));
  useEffect(() => {
    let live = true;
    void loadChangelogEntries().then((list) => live && setVersion(newestChangelogVersion(list)));
    return () => {
      live = false;
    };
  }, []);
  return version;
}
