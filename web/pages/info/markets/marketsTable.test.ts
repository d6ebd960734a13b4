import { changeTone, formatEightHourFunding, formatSignedPercent, recentNewSymbols, showsEarningsButton } from './marketsTable';

test.each([
  [0.0012, '0.0100%'],
  [0.0011, '0.0088%'],
  [-0.0005, '-0.0040%'],
  [null, '-'],
])('an hourly funding of %s reads %s over 8 hours', (hourly, text) => expect(formatEightHourFunding(hourly)).toBe(text));

test('changes carry a sign and a colour except when they round to zero', () => {
  const shown = [1.5, -2, 0, -0.004, 0.004, -0.006].map(formatSignedPercent);
  expect(shown).toEqual(['+1.50%', '-2.00%', '0.00%', '0.00%', '0.00%', '-0.01%']);
  expect(shown.map(changeTone)).toEqual(['qi-green', 'qi-red', undefined, undefined, undefined, 'qi-red']);
  expect(changeTone(formatSignedPercent(null))).toBeUndefined();
});

test('recents are the last three rows listed under NEW, in row order', () => {
  const tokens = ['A', 'B', 'C', 'D', 'X'].map((symbol) => ({ symbol, categories: symbol === 'X' ? ['MAJOR'] : ['NEW', 'AI'] }));
  const rows = ['A', 'X', 'B', 'C', 'D', 'Z'].map((symbol) => ({ symbol }));
  expect(recentNewSymbols(rows, tokens).map((r) => r.symbol)).toEqual(['B', 'C', 'D']);
  expect(recentNewSymbols(rows, [])).toEqual([]);
});

test.each([
  ['ALL', 'ALL', 1, true],
  ['PERPS', 'RWA', 2, true],
  ['SPOT', 'ALL', 1, false],
  ['ALL', 'CRYPTO', 1, false],
  ['ALL', 'ALL', 0, false],
])('type %s, group %s, %i dated rows: earnings button %s', (type, group, dated, shown) =>
  expect(showsEarningsButton(type, group, dated)).toBe(shown),
);
