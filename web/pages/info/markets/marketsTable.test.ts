import { formatEightHourFunding, formatSignedPercent } from './marketsTable';

test.each([
  [0.0012, '0.0100%'],
  [0.0011, '0.0088%'],
  [-0.0005, '-0.0040%'],
  [null, '-'],
])('an hourly funding of %s reads %s over 8 hours', (hourly, text) => expect(formatEightHourFunding(hourly)).toBe(text));

test('changes carry a sign except zero', () => {
  expect([formatSignedPercent(1.5), formatSignedPercent(-2), formatSignedPercent(0)]).toEqual(['+1.50%', '-2.00%', '0.00%']);
});
