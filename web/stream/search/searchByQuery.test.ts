import { describe, expect, it } from 'vitest';
import { getSearchMatchRank, searchByQuery, tokenTables } from './searchByQuery';

const tt = tokenTables([
  { symbol: 'BTC', name: 'Bitcoin', description_key: 'desc_btc' },
  { symbol: 'ETH', name: 'Ethereum', description_key: 'desc_eth' },
  { symbol: 'SOL', name: 'Solana' },
  { symbol: 'ENA', name: 'Ethena' },
]);
const t = (key: string) => ({ desc_btc: 'digital gold', desc_eth: 'smart contracts' })[key] ?? key;
const search = (symbols: string[], q: string) => searchByQuery(symbols, q, t, (s) => s, tt);

describe('searchByQuery', () => {
  it.each([
    ['e', ['ETH', 'BTC', 'ENA'], ['ENA', 'ETH']],
    ['bitcoin', ['ETH', 'BTC'], ['BTC']],
    ['', ['ETH', 'BTC'], ['ETH', 'BTC']],
    ['-/', ['ETH', 'BTC'], ['ETH', 'BTC']],
    ['ethereum', ['ETH-USDC', 'BTC'], ['ETH-USDC']],
    ['solana', ['SOLUSDT', 'BTC'], ['SOLUSDT']],
    ['gold', ['ETH', 'BTC'], ['BTC']],
    ['q', ['ETH', 'BTC'], []],
  ])('query %j over %j', (q, symbols, expected) => {
    expect(search(symbols, q)).toEqual(expected);
  });

  it('falls back to a fuzzy search for longer queries without a match', () => {
    expect(search(['ETH', 'BTC', 'SOL'], 'etherium')).toEqual(['ETH']);
    expect(search(['ETH', 'BTC'], 'xq')).toEqual([]);
  });

  it('ranks one symbol', () => {
    expect([
      getSearchMatchRank('BTC', ' ', t, tt),
      getSearchMatchRank('BTC', 'bitcoin', t, tt),
      getSearchMatchRank('BTC', 'zzz', t, tt),
    ]).toEqual([0, 1, Number.MAX_SAFE_INTEGER]);
  });
});
