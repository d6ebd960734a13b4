// Two perpetual markets, one spot market and three assets, enough for the allowed-id filters.
import { useAppStore } from '../../core/store';
import type { AssetDetail, Market, PerpsMarket, SpotMarket } from '../../trading/referenceData/types';

// Only the fields the filters read; the rest of a market record stays out of the fixture.
const market = <M extends Market>(market_id: number, symbol: string, market_type: M['market_type']) =>
  ({ market_id, symbol, market_type, size_decimals: 4, price_decimals: 2 }) as M;
const asset = (asset_id: number, symbol: string) => ({ asset_id, symbol }) as AssetDetail;

export function seedMarkets() {
  useAppStore.setState({
    perpsOrderBookMetas: {
      0: market<PerpsMarket>(0, 'ETH', 'perp'),
      1: market<PerpsMarket>(1, 'BTC', 'perp'),
      2: market<PerpsMarket>(2, 'SOL', 'perp'),
    },
    spotOrderBookMetas: { 2048: market<SpotMarket>(2048, 'ETH/USDC', 'spot') },
    // Listed through the page's enable lists, so no token list is needed.
    urlEnabledMarketIds: new Set([0, 1, 2, 2048]),
    urlEnabledAssetIds: new Set([1, 2, 3]),
    assetMetas: {
      1: asset(1, 'ETH'),
      2: asset(2, 'QRN'),
      3: asset(3, 'USDC'),
    },
  });
}
