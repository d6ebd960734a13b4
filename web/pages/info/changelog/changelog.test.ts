import { changelogEntries } from '../../../core/constants/changelogEntries';
import { changelogVersionText, loadChangelogEntries } from '../../../app/desktop/changelogVersion';
import { changelogDate } from './changelogDates';

const parts = (v: string) => v.slice(1).split('.').map(Number);
const newer = (a: string, b: string) => {
  const [x, y] = [parts(a), parts(b)];
  for (let i = 0; i < 3; i++) if (x[i] !== y[i]) return x[i] > y[i];
  return false;
};

test('204 entries from v5.0.18 on 8 June 2026 down to the first release, versions strictly decreasing', async () => {
  expect(changelogEntries).toHaveLength(204);
  expect(changelogEntries[0]).toMatchObject({ version: 'v5.0.18', date: '08/06/2026' });
  expect(changelogEntries[0].content).toHaveLength(6);
  expect(changelogEntries.at(-1)).toEqual({ version: 'v1.0.0', date: '10/07/2025', content: ['First release'] });
  changelogEntries.slice(1).forEach((e, i) => expect(newer(changelogEntries[i].version, e.version)).toBe(true));
  expect(await loadChangelogEntries()).toBe(changelogEntries);
  expect(changelogVersionText()).toBe('v5.0.18');
  expect(changelogVersionText([])).toBe('v0.0.0');
});

test.each([
  ['M/d/yyyy', '6/3/2026'],
  ['d/M/yyyy', '3/6/2026'],
])('"03/06/2026" under %s reads %s', (order, text) => expect(changelogDate('03/06/2026', order)).toBe(text));
