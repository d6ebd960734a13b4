// The devnet's tokens as the two public price services know them: each service's id for the
// token and the figures it answers. The local exchange's token list carries the same ids for the
// client (`gecko_id`, `paprika_id`, devnet/exchange/src/market/reference_data.cpp); a token
// without an id is unknown to that service.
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
