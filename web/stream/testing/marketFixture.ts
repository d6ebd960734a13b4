// Two perpetual markets, one spot market and three assets, enough for the allowed-id filters.
import { useAppStore } from '../../core/store';

const market = (market_id: number, symbol: string, market_type: string) => ({
  market_id,
  symbol,
  market_type,
  size_decimals: 4,
  price_decimals: 2,
});

export function seedMarkets() {
  useAppStore.setState({
    perpsOrderBookMetas: { 0: market(0, 'ETH', 'perp'), 1: market(1, 'BTC', 'perp'), 2: market(2, 'SOL', 'perp') },
    spotOrderBookMetas: { 2048: market(2048, 'ETH/USDC', 'spot') },
    // Listed through the page's enable lists, so no token list is needed.
    urlEnabledMarketIds: new Set([0, 1, 2, 2048]),
    urlEnabledAssetIds: new Set([1, 2, 3]),
    assetMetas: {
      1: { asset_id: 1, symbol: 'ETH' },
      2: { asset_id: 2, symbol: 'QRN' },
      3: { asset_id: 3, symbol: 'USDC' },
    },
  });
}
