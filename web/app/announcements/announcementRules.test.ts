import { currentAnnouncements, dismissalMark, globalAnnouncementIds, pickGlobalAnnouncement, splitFirstUrl } from './announcementRules';

const DAY = 86_400;
const NOW = 1_800_000_000;
const a = (created: number, expired = 0, title = `t${created}`) => ({ title, content: 'c', created_at: created, expired_at: expired });

describe('announcement toasts', () => {
  test.each([
    ['within 7 days, no expiry', a(NOW - 6 * DAY), true],
    ['8 days old with expired_at 0', a(NOW - 8 * DAY), false],
    ['8 days old but expiring later', a(NOW - 8 * DAY, NOW + 10), true],
    ['expired', a(NOW - DAY, NOW - 1), false],
    ['at or before the mark', a(1000), false],
  ])('%s', (_name, item, shown) => {
    expect(currentAnnouncements([item], 1000, NOW)).toHaveLength(shown ? 1 : 0);
  });

  test('dismissing marks the newest shown announcement, in either delivered order', () => {
    const newestFirst = [a(NOW - 10), a(NOW - 20), a(NOW - 30)];
    expect(dismissalMark(newestFirst, 0)).toBe(NOW - 10);
    const oldestFirst = [...newestFirst].reverse();
    const mark = dismissalMark(oldestFirst, 0);
    expect(currentAnnouncements(oldestFirst, mark, NOW)).toEqual([]);
  });
});

describe('account announcement message', () => {
  test.each([
    ['no address', 'hello there', { before: 'hello there', url: null, after: '' }],
    [
      'only the first of two addresses',
      'see https://a.example/x and http://b.example',
      { before: 'see ', url: 'https://a.example/x', after: ' and http://b.example' },
    ],
    [
      'address up to white space, line breaks kept',
      'go http://a.example/p?q=1\nnext',
      { before: 'go ', url: 'http://a.example/p?q=1', after: '\nnext' },
    ],
  ])('%s', (_name, message, parts) => {
    expect(splitFirstUrl(message)).toEqual(parts);
  });
});

describe('global announcements', () => {
  test('ids are trimmed, blanks dropped, and the test id hidden on mainnet hosts only', () => {
    expect(globalAnnouncementIds(' a, ,test_announcement,b ', 'mainnet')).toEqual(['a', 'b']);
    expect(globalAnnouncementIds('test_announcement', 'local')).toEqual(['test_announcement']);
    expect(globalAnnouncementIds('', 'local')).toEqual([]);
  });

  test('the first id neither dismissed nor missing its title is picked', () => {
    const titles = new Set(['b', 'c']);
    expect(pickGlobalAnnouncement(['a', 'b', 'c'], {}, (id) => titles.has(id))).toBe('b');
    expect(pickGlobalAnnouncement(['a', 'b', 'c'], { b: true }, (id) => titles.has(id))).toBe('c');
    expect(pickGlobalAnnouncement(['a'], {}, (id) => titles.has(id))).toBeNull();
  });
});
