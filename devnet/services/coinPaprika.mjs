// The second public price service: GET /coinpaprika/v1/tickers/<id>, the ticker with its supplies
// and its US-dollar quote (price and market capitalisation).
import { boundedLog, json, notFound } from './http.mjs';
import { marketCapOf, PRICE_TABLE } from './priceTable.mjs';

function ticker(row) {
  return {
    id: row.paprikaId,
    name: row.name,
    symbol: row.symbol,
    circulating_supply: row.circulating,
    total_supply: row.max ?? row.circulating,
    // The service writes 0 for a coin without a supply cap.
    max_supply: row.max ?? 0,
    quotes: { USD: { price: row.price, market_cap: marketCapOf(row) } },
  };
}

export function coinPaprika() {
  const received = boundedLog();
  return {
    name: 'coinpaprika',
    handle(request) {
      const match = /^\/v1\/tickers\/([^/]+)$/.exec(request.path);
      if (request.method !== 'GET' || !match) return notFound(`route ${request.method} ${request.path}`);
      const id = decodeURIComponent(match[1]);
      received.add({ id });
      const row = PRICE_TABLE.find((r) => r.paprikaId && r.paprikaId === id);
      return row ? json(200, ticker(row)) : json(404, { error: 'id not found' });
    },
    control(request) {
      if (request.method === 'GET' && request.path === '/') return json(200, { received: received.list() });
      return notFound(`command ${request.path}`);
    },
    state: () => ({ received: received.list() }),
    reset: () => received.clear(),
  };
}
