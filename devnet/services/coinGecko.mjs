// The first public price service: GET /coingecko/api/v3/coins/<id>, the coin record with its
// market data (price, market capitalisation, fully diluted valuation, supplies) in US dollars.
import { boundedLog, json, notFound } from './http.mjs';
import { marketCapOf, PRICE_TABLE } from './priceTable.mjs';

function coinRecord(row, query) {
  const record = { id: row.geckoId, symbol: row.symbol.toLowerCase(), name: row.name };
  // Like the service, the market data comes only when asked for.
  if (query.get('market_data') === 'false') return record;
  const marketData = {
    current_price: { usd: row.price },
    market_cap: { usd: marketCapOf(row) },
    circulating_supply: row.circulating,
    max_supply: row.max,
  };
  if (row.geckoFdv) marketData.fully_diluted_valuation = { usd: row.price * (row.max ?? row.circulating) };
  return { ...record, market_data: marketData };
}

export function coinGecko() {
  const received = boundedLog();
  return {
    name: 'coingecko',
    handle(request) {
      const match = /^\/api\/v3\/coins\/([^/]+)$/.exec(request.path);
      if (request.method !== 'GET' || !match) return notFound(`route ${request.method} ${request.path}`);
      const id = decodeURIComponent(match[1]);
      received.add({ id, query: Object.fromEntries(request.query) });
      const row = PRICE_TABLE.find((r) => r.geckoId && r.geckoId === id);
      return row ? json(200, coinRecord(row, request.query)) : json(404, { error: 'coin not found' });
    },
    control(request) {
      if (request.method === 'GET' && request.path === '/') return json(200, { received: received.list() });
      return notFound(`command ${request.path}`);
    },
    state: () => ({ received: received.list() }),
    reset: () => received.clear(),
  };
}
