import { fetchMarketCap, type MarketCapSources } from './fetchMarketCap';

function sources(routes: Record<string, { status?: number; body?: unknown }>): MarketCapSources & { urls: string[] } {
  const urls: string[] = [];
  return {
    coinGeckoOrigin: 'https://gecko',
    coinPaprikaOrigin: 'https://paprika',
    urls,
    fetch: (async (url: string) => {
      urls.push(url);
      const route = Object.entries(routes).find(([prefix]) => url.startsWith(prefix))?.[1];
      if (!route) throw new TypeError('network');
      return new Response(JSON.stringify(route.body ?? {}), { status: route.status ?? 200, statusText: route.status ? 'Bad' : 'OK' });
    }) as typeof fetch,
  };
}

describe('fetchMarketCap', () => {
  it('takes the FDV as price times maximum supply when CoinGecko has none', async () => {
    const s = sources({
      'https://gecko/api/v3/coins/bitcoin': {
        body: { market_data: { market_cap: { usd: 10 }, current_price: { usd: 2 }, max_supply: 21 } },
      },
    });
    expect(await fetchMarketCap('bitcoin', '', 'BTC', s)).toEqual({ marketCap: 10, fdv: 42 });
    expect(s.urls[0]).toContain('market_data=true');
  });

  it('falls back to CoinPaprika when CoinGecko fails', async () => {
    const s = sources({
      'https://gecko': { status: 500 },
      'https://paprika/v1/tickers/btc-bitcoin': { body: { quotes: { USD: { market_cap: 7, price: 3 } }, max_supply: 2 } },
    });
    expect(await fetchMarketCap('bitcoin', 'btc-bitcoin', 'BTC', s)).toEqual({ marketCap: 7, fdv: 6 });
  });

  it('fails with the service text when every service asked fails', async () => {
    const s = sources({ 'https://gecko': { status: 404 } });
    await expect(fetchMarketCap('bitcoin', null, 'BTC', s)).rejects.toThrow('CoinGecko: failed to fetch data for BTC: Bad');
  });

  it('never puts an unsafe id into a path', async () => {
    const s = sources({});
    expect(await fetchMarketCap('../admin', 'a/b', 'X', s)).toEqual({ marketCap: null, fdv: null });
    expect(s.urls).toEqual([]);
  });
});
