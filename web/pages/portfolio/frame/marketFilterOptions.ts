// The market filter's choices: the current market first, the rest by symbol; a search text matches a
// symbol or the name of the token it trades.
export interface MarketChoice {
  marketId: number;
  symbol: string;
}

export function marketFilterChoices(markets: readonly MarketChoice[], currentMarketId: number | undefined): MarketChoice[] {
  const sorted = [...markets].sort((a, b) => a.symbol.localeCompare(b.symbol));
  const at = sorted.findIndex((m) => m.marketId === currentMarketId);
  if (at > 0) sorted.unshift(...sorted.splice(at, 1));
  return sorted;
}

/** "ETH/USDC" trades ETH: the name looked up is the base token's. */
const baseSymbol = (symbol: string) => symbol.split(/[/_-]/)[0];

export function matchesMarketSearch(symbol: string, query: string, tokenNames: Readonly<Record<string, string>>): boolean {
  const q = query.trim().toLowerCase();
  if (!q) return true;
  const name = tokenNames[symbol] ?? tokenNames[baseSymbol(symbol)] ?? '';
  return symbol.toLowerCase().includes(q) || name.toLowerCase().includes(q);
}
