import { buildLine } from './AppFooter';

test.each([
  ['M/d/yyyy', 'LAST_UPDATED_AT: 3/4/2026.ABCDEF1'],
  ['d/M/yyyy', 'LAST_UPDATED_AT: 4/3/2026.ABCDEF1'],
])('build line in %s order', (order, line) => {
  expect(buildLine('last_updated_at', '2026-03-04T10:00:00Z', 'abcdef1234567', order)).toBe(line);
});

test('an unreadable build date is shown as delivered', () => {
  expect(buildLine('Last updated at', 'unknown', 'abc', 'M/d/yyyy')).toBe('LAST UPDATED AT: UNKNOWN.ABC');
});
