import type { Market } from '../../trading/referenceData/types';

type MarketLike = Pick<Market, 'symbol'> & { market_type?: unknown };

export const isSpotMarket = (market: { market_type?: unknown } | null | undefined): boolean => market?.market_type === 'spot';

/** Spot symbols are "BASE/QUOTE"; a perpetual's symbol is its base and it is quoted in USD. */
export function getBaseSymbol(market: MarketLike): string {
  return isSpotMarket(market) ? market.symbol.split('/')[0] : market.symbol;
}

export function getQuoteSymbol(market: MarketLike): string {
  return isSpotMarket(market) ? (market.symbol.split('/')[1] ?? '') : 'USD';
}
