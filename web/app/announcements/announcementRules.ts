export interface HistoryAnnouncement {
  title: string;
  content: string;
  created_at: number;
  expired_at?: number;
}

const TOAST_WINDOW_S = 604_800;

/** Announcements newer than the dismissal mark and still current, in delivered order. */
export function currentAnnouncements(list: readonly HistoryAnnouncement[], mark: number, nowS: number): HistoryAnnouncement[] {
  return list.filter((a) => {
    if (!(a.created_at > mark)) return false;
    const expiry = a.expired_at ?? 0;
    return expiry > 0 ? nowS < expiry : a.created_at >= nowS - TOAST_WINDOW_S;
  });
}

/**
 * The mark after a dismissal. The newest shown announcement's time, whatever the delivered order:
 * taking the first one's would bring the toast straight back when the history comes oldest first.
 */
export const dismissalMark = (shown: readonly HistoryAnnouncement[], current: number): number =>
  shown.reduce((mark, a) => Math.max(mark, a.created_at), current);

/** Splits an account announcement's message at its first web address (up to the next white space). */
export function splitFirstUrl(message: string): { before: string; url: string | null; after: string } {
  const match = /https?:\/\/\S+/.exec(message);
  if (!match) return { before: message, url: null, after: '' };
  return { before: message.slice(0, match.index), url: match[0], after: message.slice(match.index + match[0].length) };
}

/** Global announcement ids from the texts; "test_announcement" never on mainnet hosts. */
export function globalAnnouncementIds(text: string, networkLabel: string): string[] {
  return text
    .split(',')
    .map((s) => s.trim())
    .filter((s) => s !== '' && !(s === 'test_announcement' && networkLabel === 'mainnet'));
}

/** The first id not dismissed on this device whose title text exists. */
export function pickGlobalAnnouncement(
  ids: readonly string[],
  dismissed: Record<string, boolean>,
  hasTitle: (id: string) => boolean,
): string | null {
  return ids.find((id) => !dismissed[id] && hasTitle(id)) ?? null;
}
