import type { Market } from '../../trading/referenceData/types';

const OWN_SPOT = new Set(['QRN/USDC', 'QRN_USDC']);

/** The exchange's own spot market first, then every market by ascending id. */
export function orderMarkets<M extends Pick<Market, 'symbol' | 'market_id'>>(markets: Iterable<M>): M[] {
  return [...markets].sort((a, b) => {
    const ao = OWN_SPOT.has(a.symbol) ? 0 : 1;
    const bo = OWN_SPOT.has(b.symbol) ? 0 : 1;
    return ao - bo || a.market_id - b.market_id;
  });
}
