// Market capitalisation and fully diluted value from two public price services.

export interface MarketCap {
  marketCap: number | null;
  fdv: number | null;
}

export interface MarketCapSources {
  coinGeckoOrigin: string;
  coinPaprikaOrigin: string;
  fetch: typeof fetch;
}

// import.meta.env exists under the bundler only; Node runs this module bare.
const env: Partial<ImportMetaEnv> = import.meta.env ?? {};

const defaultMarketCapSources = (): MarketCapSources => ({
  coinGeckoOrigin: env.VITE_COINGECKO_ORIGIN ?? 'https://api.coingecko.com',
  coinPaprikaOrigin: env.VITE_COINPAPRIKA_ORIGIN ?? 'https://api.coinpaprika.com',
  fetch: (...args) => globalThis.fetch(...args),
});

// Ids come from the exchange's token list; only plain slugs go into a path.
const SAFE_ID = /^[A-Za-z0-9][A-Za-z0-9._-]*$/;
const isSafePriceServiceId = (id: string | null | undefined): id is string => !!id && SAFE_ID.test(id) && !id.includes('..');

const figure = (v: unknown): number | null => (typeof v === 'number' && Number.isFinite(v) ? v : null);
const product = (a: unknown, b: unknown): number | null => {
  const x = figure(a);
  const y = figure(b);
  return x === null || y === null ? null : x * y;
};

type Answer = MarketCap | null;

// The services' answers, as far as they are read here; every figure is checked by `figure`.
type UsdFigure = { usd?: unknown } | null;
interface CoinGeckoCoin {
  market_data?: {
    market_cap?: UsdFigure;
    fully_diluted_valuation?: UsdFigure;
    current_price?: UsdFigure;
    max_supply?: unknown;
  } | null;
}
interface CoinPaprikaTicker {
  quotes?: { USD?: { market_cap?: unknown; price?: unknown } | null } | null;
  max_supply?: unknown;
}

async function getJson<T>(sources: MarketCapSources, url: string, service: string, symbol: string): Promise<T | null> {
  const response = await sources.fetch(url);
  if (!response.ok) throw new Error(`${service}: failed to fetch data for ${symbol}: ${response.statusText}`);
  const body: unknown = await response.json();
  return typeof body === 'object' ? (body as T | null) : null;
}

async function fromCoinGecko(sources: MarketCapSources, id: string, symbol: string): Promise<Answer> {
  const query = new URLSearchParams({
    localization: 'false',
    tickers: 'false',
    market_data: 'true',
    community_data: 'false',
    developer_data: 'false',
    sparkline: 'false',
  });
  const body = await getJson<CoinGeckoCoin>(
    sources,
    `${sources.coinGeckoOrigin}/api/v3/coins/${encodeURIComponent(id)}?${query}`,
    'CoinGecko',
    symbol,
  );
  const data = body?.market_data;
  const marketCap = figure(data?.market_cap?.usd);
  const fdv = figure(data?.fully_diluted_valuation?.usd) ?? product(data?.current_price?.usd, data?.max_supply);
  return marketCap === null && fdv === null ? null : { marketCap, fdv };
}

async function fromCoinPaprika(sources: MarketCapSources, id: string, symbol: string): Promise<Answer> {
  const body = await getJson<CoinPaprikaTicker>(
    sources,
    `${sources.coinPaprikaOrigin}/v1/tickers/${encodeURIComponent(id)}`,
    'CoinPaprika',
    symbol,
  );
  const usd = body?.quotes?.USD;
  const marketCap = figure(usd?.market_cap);
  const fdv = product(usd?.price, body?.max_supply);
  return marketCap === null && fdv === null ? null : { marketCap, fdv };
}

const pick = (first: number | null | undefined, second: number | null | undefined) => (first ? first : (second ?? null));

/**
 * Each figure from CoinGecko when present and non-zero, else from CoinPaprika. A service
 * without a usable id is not asked; when every service asked fails, the first failure is thrown.
 */
export async function fetchMarketCap(
  geckoId: string | null | undefined,
  paprikaId: string | null | undefined,
  symbol: string,
  sources: MarketCapSources = defaultMarketCapSources(),
): Promise<MarketCap> {
  const asks: Promise<Answer>[] = [
    isSafePriceServiceId(geckoId) ? fromCoinGecko(sources, geckoId, symbol) : Promise.resolve(null),
    isSafePriceServiceId(paprikaId) ? fromCoinPaprika(sources, paprikaId, symbol) : Promise.resolve(null),
  ];
  const [gecko, paprika] = await Promise.allSettled(asks);
  const answer = (r: PromiseSettledResult<Answer>) => (r.status === 'fulfilled' ? r.value : null);
  const failures = [gecko, paprika].filter((r): r is PromiseRejectedResult => r.status === 'rejected');
  const asked = (isSafePriceServiceId(geckoId) ? 1 : 0) + (isSafePriceServiceId(paprikaId) ? 1 : 0);
  if (asked > 0 && failures.length === asked) throw failures[0].reason;
  const g = answer(gecko);
  const p = answer(paprika);
  return { marketCap: pick(g?.marketCap, p?.marketCap), fdv: pick(g?.fdv, p?.fdv) };
}
