import { getDaysUntilDate } from './earningsDates';

test.each([
  ['NVDA', new Date(2026, 4, 19, 23, 59), new Date(2026, 4, 20)],
  ['NVDA', new Date(2026, 4, 20, 18, 0), new Date(2026, 4, 20)],
  ['NVDA', new Date(2026, 4, 21, 0, 1), null],
  ['AAPL', new Date(2026, 0, 1), new Date(2026, 3, 30)],
  ['BTC', new Date(2026, 0, 1), null],
])('%s seen at %s has the earnings date %s', (symbol, now, want) => {
  expect(getDaysUntilDate(symbol, now)).toEqual(want);
});
