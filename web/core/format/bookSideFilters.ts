// The order book's side filter: all, the asks or the bids, titled for spot or perpetual markets.
export type BookSideKind = 'all' | 'spot' | 'perps';
export function getBookSideFilters(kind: BookSideKind = 'all') {
  const sell = { spot: 'sell', perps: 'short', all: 'sell_short' }[kind];
  const buy = { spot: 'buy', perps: 'long', all: 'buy_long' }[kind];
  return [
    { key: 'all', title: 'all', icon: 'allOrders' },
    { key: 'asks', title: sell, icon: 'asks' },
    { key: 'bids', title: buy, icon: 'bids' },
  ] as const;
}
