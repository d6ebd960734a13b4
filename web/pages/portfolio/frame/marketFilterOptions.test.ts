import { describe, expect, it } from 'vitest';
import { marketFilterChoices, matchesMarketSearch } from './marketFilterOptions';

const markets = [
  { marketId: 2, symbol: 'SOL' },
  { marketId: 0, symbol: 'ETH' },
  { marketId: 1, symbol: 'BTC' },
  { marketId: 2048, symbol: 'ETH/USDC' },
];
const symbols = (current: number | undefined) => marketFilterChoices(markets, current).map((m) => m.symbol);

describe('market filter choices', () => {
  it.each([
    [undefined, ['BTC', 'ETH', 'ETH/USDC', 'SOL']],
    [2, ['SOL', 'BTC', 'ETH', 'ETH/USDC']],
    [1, ['BTC', 'ETH', 'ETH/USDC', 'SOL']],
    [99, ['BTC', 'ETH', 'ETH/USDC', 'SOL']],
  ])('current market %s first, the rest by symbol', (current, expected) => {
    expect(symbols(current)).toEqual(expected);
  });
});

describe('market search', () => {
  const names = { BTC: 'Bitcoin', ETH: 'Ethereum' };
  it.each([
    ['BTC', '', true],
    ['BTC', 'bt', true],
    ['BTC', 'BITCOIN', true], // the token's name, not in the symbol
    ['ETH/USDC', 'ethereum', true], // a spot pair by its base token's name
    ['ETH/USDC', 'usdc', true],
    ['SOL', 'bitcoin', false], // no name known, symbol does not match
    ['BTC', 'eth', false],
  ])('%s against %j: %s', (symbol, query, expected) => {
    expect(matchesMarketSearch(symbol, query, names)).toBe(expected);
  });
});
