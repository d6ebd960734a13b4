// The devnet's tokens as the two public price services know them: each service's id for the
// token and the figures it answers. The ids are what the exchange's token list carries for the
// client (`gecko_id`, `paprika_id`); a token without an id is unknown to that service.
//
// The figures are fixed, so a page shows the same Market Cap and FDV on every run. They are
// chosen so each road of the client's market-cap rule is taken: both services known (ETH, SOL,
// DOGE), only the first (BTC, whose answer has no FDV, so price × maximum supply stands in), only
// the second (LINK).
export const PRICE_TABLE = [
  { symbol: 'BTC', geckoId: 'bitcoin', paprikaId: '', name: 'Bitcoin', price: 97_000, circulating: 19_800_000, max: 21_000_000, geckoFdv: false },
  { symbol: 'ETH', geckoId: 'ethereum', paprikaId: 'eth-ethereum', name: 'Ethereum', price: 3_200, circulating: 120_400_000, max: null, geckoFdv: true },
  { symbol: 'SOL', geckoId: 'solana', paprikaId: 'sol-solana', name: 'Solana', price: 180, circulating: 480_000_000, max: null, geckoFdv: true },
  { symbol: 'DOGE', geckoId: 'dogecoin', paprikaId: 'doge-dogecoin', name: 'Dogecoin', price: 0.32, circulating: 147_000_000_000, max: null, geckoFdv: true },
  { symbol: 'LINK', geckoId: '', paprikaId: 'link-chainlink', name: 'Chainlink', price: 21, circulating: 630_000_000, max: 1_000_000_000, geckoFdv: false },
];

/** Market capitalisation: the price times the supply in circulation. */
export const marketCapOf = (row) => row.price * row.circulating;

/** A token-list answer with each listed token's price-service ids filled in from the table. */
export function withPriceServiceIds(tokenList) {
  const bySymbol = new Map(PRICE_TABLE.map((row) => [row.symbol, row]));
  return {
    ...tokenList,
    tokens: (tokenList.tokens ?? []).map((token) => {
      const row = bySymbol.get(token.symbol);
      return row ? { ...token, gecko_id: row.geckoId, paprika_id: row.paprikaId } : token;
    }),
  };
}

/**
 * Has the local exchange answer its token list with the ids: its own list, scripted back through
 * its control port for the next `times` reads. The exchange's list names no price-service ids of
 * its own; this stands in until it does.
 */
export async function scriptTokenListWithIds({ exchange, control, times = 1_000_000, waitMs = 15_000 }) {
  const until = Date.now() + waitMs;
  let list;
  for (;;) {
    try {
      const response = await fetch(`${exchange}/api/v1/tokenlist`);
      if (response.ok) {
        list = await response.json();
        break;
      }
    } catch {
      /* not listening yet */
    }
    if (Date.now() > until) throw new Error(`the exchange at ${exchange} did not answer its token list`);
    await new Promise((resolve) => setTimeout(resolve, 200));
  }
  const body = JSON.stringify(withPriceServiceIds(list));
  const query = new URLSearchParams({ path: '/api/v1/tokenlist', status: '200', times: String(times) });
  const response = await fetch(`${control}/faults/rest?${query}`, { method: 'POST', body });
  if (!response.ok) throw new Error(`the exchange's control port refused the token list: ${response.status} ${await response.text()}`);
}
