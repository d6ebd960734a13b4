// How the chart kit names a market: "<market_id>-<price_decimals>-<symbol>".
export interface ParsedTicker {
  marketId: number;
  priceDecimals: number;
  symbol: string;
}

export const makeTicker = (marketId: number, priceDecimals: number, symbol: string) => `${marketId}-${priceDecimals}-${symbol}`;

export function parseTicker(name: string): ParsedTicker {
  if (!name.includes('-')) return { marketId: 0, priceDecimals: 2, symbol: name };
  const [id, decimals, ...rest] = name.split('-');
  const marketId = Number(id);
  const priceDecimals = decimals === undefined || decimals === '' ? 2 : Number(decimals);
  return {
    marketId: Number.isFinite(marketId) ? marketId : 0,
    priceDecimals: Number.isFinite(priceDecimals) ? priceDecimals : 2,
    // A symbol may itself hold a dash; everything after the second one is the symbol.
    symbol: rest.join('-'),
  };
}

export const barKey = (symbolName: string, resolution: string) => `${symbolName}_#_${resolution}`;

/** The kit's listener id is "<ticker>_#_<resolution>", possibly with a suffix of its own after
 *  another "_#_"; the symbol and resolution after the ticker's second dash are the bar key. */
export function barKeyOfListener(listenerGuid: string): string {
  const first = listenerGuid.indexOf('-');
  const second = first < 0 ? -1 : listenerGuid.indexOf('-', first + 1);
  const rest = second < 0 ? listenerGuid : listenerGuid.slice(second + 1);
  return rest.split('_#_').slice(0, 2).join('_#_');
}
