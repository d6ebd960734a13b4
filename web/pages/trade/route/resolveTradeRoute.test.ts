import { defaultSymbolOf, resolveTradeRoute, type RouteInputs } from './resolveTradeRoute';

const listed = ['QRN/USDC', 'ETH', 'BTC', 'ETH/USDC'];

test.each<[string, Partial<RouteInputs>, unknown]>([
  ['ETH', {}, { kind: 'bind', symbol: 'ETH' }],
  ['QRN_USDC', {}, { kind: 'bind', symbol: 'QRN/USDC' }],
  ['QRN/USDC', {}, { kind: 'bind', symbol: 'QRN/USDC' }],
  // first visit: the default market, which is listed, so nothing needs storing
  ['unknown', {}, { kind: 'redirect', to: 'ETH' }],
  ['unknown', { lastSymbol: 'ETH_USDC' }, { kind: 'redirect', to: 'ETH_USDC' }],
  // a stored symbol that is no longer listed: the default is stored and opened
  ['unknown', { lastSymbol: 'GONE' }, { kind: 'redirect', to: 'ETH', writeLastSymbol: 'ETH' }],
  ['unknown', { currentSymbol: 'BTC', lastSymbol: 'ETH_USDC' }, { kind: 'redirect', to: 'BTC' }],
  // symbols compare exactly, so a case-only difference redirects
  ['eth', {}, { kind: 'redirect', to: 'ETH' }],
  ['qrn_usdc', { lastSymbol: 'BTC' }, { kind: 'redirect', to: 'BTC' }],
])('/trade/%s with %o', (routeSymbol, inputs, expected) => {
  expect(resolveTradeRoute({ routeSymbol, listed, ...inputs })).toEqual(expected);
});

test('"QRN" wins the default, then "ETH", then the first listed market', () => {
  expect(defaultSymbolOf(['ETH', 'QRN'])).toBe('QRN');
  expect(defaultSymbolOf(['BTC', 'ETH'])).toBe('ETH');
  expect(defaultSymbolOf(['SOL/USDC', 'BTC'])).toBe('SOL/USDC');
  expect(defaultSymbolOf([])).toBeUndefined();
});

test('without QRN or ETH the route settles on the first listed market instead of redirecting for ever', () => {
  const others = ['SOL/USDC', 'BTC'];
  const first = resolveTradeRoute({ routeSymbol: 'unknown', listed: others });
  expect(first).toEqual({ kind: 'redirect', to: 'SOL_USDC' });
  expect(resolveTradeRoute({ routeSymbol: 'unknown', listed: others, lastSymbol: 'ETH' })).toEqual({
    kind: 'redirect',
    to: 'SOL_USDC',
    writeLastSymbol: 'SOL_USDC',
  });
  expect(resolveTradeRoute({ routeSymbol: 'SOL_USDC', listed: others })).toEqual({ kind: 'bind', symbol: 'SOL/USDC' });
  // nothing listed at all: the page stays unbound
  expect(resolveTradeRoute({ routeSymbol: 'ETH', listed: [], lastSymbol: 'ETH' })).toEqual({ kind: 'unbound' });
});
