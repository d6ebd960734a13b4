import { getOrderBookGroupMultiplier } from '../../trading/orderBook/groupingDefaults';
import { createAppSelector, selectorName } from './createAppSelector';
import { selectAssetIdParam, selectMarketIdParam, type SelectorParams } from './params';
import type { AppState } from '../store';
import { USDC_ASSET_ID } from '../../trading/referenceData/constants';
import { buildPlaceholderMarkets } from '../../trading/referenceData/placeholders';
import type { AssetDetail, L1Info, Market, PerpsMarket, SpotMarket, SystemConfig, TokenInfo } from '../../trading/referenceData/types';
import { selectAllowedAssetSymbols, selectAllowedTokenSymbols, selectTokens } from './tokenSelectors';

type ById<T> = Record<string, T>;

const selectRawPerps = (s: AppState) => s.perpsOrderBookMetas;
const selectRawSpot = (s: AppState) => s.spotOrderBookMetas;
const selectRawAssets = (s: AppState) => s.assetMetas;
const selectUrlEnabledMarketIds = (s: AppState) => s.urlEnabledMarketIds;
const selectUrlEnabledAssetIds = (s: AppState) => s.urlEnabledAssetIds;

export const selectSystemConfig = (s: AppState) => s.systemConfig;
export const selectL1Info = (s: AppState) => s.l1Info;
export const selectHeight = (s: AppState) => s.height;
export const selectNewCandlesticks = (s: AppState) => s.newCandlesticks;
export const selectCurrentMarketId = (s: AppState) => s.currentMarketId;
export const selectPerpsMarketsStats = (s: AppState) => s.perpsMarketsStats;
export const selectSpotMarketsStats = (s: AppState) => s.spotMarketsStats;

const selectSyntheticPerpsOrderBookMetas = createAppSelector(
  [selectTokens, selectRawPerps],
  selectorName('selectSyntheticPerpsOrderBookMetas', (tokens: readonly TokenInfo[], markets: ById<PerpsMarket>) =>
    buildPlaceholderMarkets(tokens, markets, 'perp'),
  ),
);
const selectSyntheticSpotOrderBookMetas = createAppSelector(
  [selectTokens, selectRawSpot],
  selectorName('selectSyntheticSpotOrderBookMetas', (tokens: readonly TokenInfo[], markets: ById<SpotMarket>) =>
    buildPlaceholderMarkets(tokens, markets, 'spot'),
  ),
);

function listed<M extends Market>(
  markets: ById<M>,
  placeholders: Record<number, M>,
  allowed: ReadonlySet<string>,
  enabled: ReadonlySet<number>,
): ById<M> {
  const out: ById<M> = {};
  for (const m of Object.values(markets)) if (allowed.has(m.symbol) || enabled.has(m.market_id)) out[m.market_id] = m;
  for (const p of Object.values(placeholders)) out[p.market_id] = p;
  return out;
}

/** Perpetual markets whose token is listed or whose id the page enabled, plus placeholders. */
export const selectPerpsOrderBookMetas = createAppSelector(
  [selectRawPerps, selectSyntheticPerpsOrderBookMetas, selectAllowedTokenSymbols, selectUrlEnabledMarketIds],
  selectorName('selectPerpsOrderBookMetas', listed<PerpsMarket>),
);
export const selectSpotOrderBookMetas = createAppSelector(
  [selectRawSpot, selectSyntheticSpotOrderBookMetas, selectAllowedTokenSymbols, selectUrlEnabledMarketIds],
  selectorName('selectSpotOrderBookMetas', listed<SpotMarket>),
);

export const selectOrderBookMetas = createAppSelector(
  [selectPerpsOrderBookMetas, selectSpotOrderBookMetas],
  selectorName('selectOrderBookMetas', (perps: ById<PerpsMarket>, spot: ById<SpotMarket>): ById<Market> => ({ ...perps, ...spot })),
);

export const selectActiveOrderBookMetas = createAppSelector(
  [selectOrderBookMetas],
  selectorName(
    'selectActiveOrderBookMetas',
    (all: ById<Market>) => Object.fromEntries(Object.entries(all).filter(([, m]) => m.status === 'active')) as ById<Market>,
  ),
);

export const selectAllowedMarketIds = createAppSelector(
  [selectOrderBookMetas],
  selectorName('selectAllowedMarketIds', (all: ById<Market>) => new Set(Object.values(all).map((m) => m.market_id))),
);

export const selectAssetMetas = createAppSelector(
  [selectRawAssets, selectAllowedAssetSymbols, selectUrlEnabledAssetIds],
  selectorName('selectAssetMetas', (assets: ById<AssetDetail>, allowed: ReadonlySet<string>, enabled: ReadonlySet<number>) => {
    const out: ById<AssetDetail> = {};
    for (const a of Object.values(assets)) if (allowed.has(a.symbol) || enabled.has(a.asset_id)) out[a.asset_id] = a;
    return out;
  }),
);

export const selectAllowedAssetIds = createAppSelector(
  [selectAssetMetas],
  selectorName('selectAllowedAssetIds', (assets: ById<AssetDetail>) => new Set(Object.values(assets).map((a) => a.asset_id))),
);

export const selectSpotOrderBookMetasByBaseAssetId = createAppSelector(
  [selectSpotOrderBookMetas],
  selectorName('selectSpotOrderBookMetasByBaseAssetId', (spot: ById<SpotMarket>) => {
    const out: ById<SpotMarket> = {};
    for (const m of Object.values(spot)) if (m.quote_asset_id === USDC_ASSET_ID) out[m.base_asset_id] = m;
    return out;
  }),
);

export const selectOrderBookMeta = createAppSelector(
  [selectOrderBookMetas, selectMarketIdParam],
  selectorName('selectOrderBookMeta', (all: ById<Market>, id: number): Market | undefined => all[id]),
);
/** @public */
export const selectPerpsOrderBookMeta = createAppSelector(
  [selectPerpsOrderBookMetas, selectMarketIdParam],
  selectorName('selectPerpsOrderBookMeta', (all: ById<PerpsMarket>, id: number): PerpsMarket | undefined => all[id]),
);
export const selectCurrentMarket = createAppSelector(
  [selectOrderBookMetas, selectCurrentMarketId],
  selectorName('selectCurrentMarket', (all: ById<Market>, id: number): Market | undefined => all[id]),
);
export const selectCurrentPerpsMarket = createAppSelector(
  [selectPerpsOrderBookMetas, selectCurrentMarketId],
  selectorName('selectCurrentPerpsMarket', (all: ById<PerpsMarket>, id: number): PerpsMarket | undefined => all[id]),
);

export const isSpotMarket = (m: { market_type?: string } | null | undefined) => m?.market_type === 'spot';

/** @public */
export const selectIsMarketSpot = (s: AppState, p?: SelectorParams) => isSpotMarket(selectOrderBookMeta(s, p));
export const selectIsCurrentMarketSpot = (s: AppState) => isSpotMarket(selectCurrentMarket(s));

export function isMarketHidden(m: Market | null | undefined): boolean {
  return !!m && m.market_type === 'perp' && !!m.market_config?.hidden;
}

export const selectIsCurrentMarketReduceOnly = (s: AppState) => !!selectCurrentPerpsMarket(s)?.market_config?.force_reduce_only;
export const selectIsCurrentMarketLiquidationMode = (s: AppState) => !!selectCurrentPerpsMarket(s)?.market_config?.liquidation_mode;

export interface MultiplierParams extends SelectorParams {
  currentMarketOrderBookMultiplier?: number;
}

export const selectCurrentMarketOrderBookMultiplier = (s: AppState, p?: MultiplierParams) =>
  getOrderBookGroupMultiplier(s.currentMarketId, s.preferences.orderBookGroupBy, p?.currentMarketOrderBookMultiplier);

/** Trailing decimal zeros of the grouping step: 10 -> 1, 1000 -> 3. */
export function trailingZeros(step: number): number {
  if (!Number.isInteger(step) || step <= 0) return 0;
  let n = 0;
  for (let v = step; v % 10 === 0; v /= 10) n++;
  return n;
}

export const selectCurrentMarketTrimmedPriceDecimals = (s: AppState, p?: MultiplierParams) =>
  trailingZeros(selectCurrentMarketOrderBookMultiplier(s, p));

export const selectCurrentMarketMarketTradesFilterBy = (s: AppState) =>
  (s.preferences.marketTradesFilterBy as Record<string, number> | undefined)?.[String(s.currentMarketId)] ?? 0;

export const selectAssetMeta = (s: AppState, p?: SelectorParams): AssetDetail | undefined => selectAssetMetas(s)[selectAssetIdParam(s, p)];
