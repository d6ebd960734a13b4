// Reference data re-read every minute and copied into the store for the selectors.
import { queryOptions, useQuery, type QueryClient } from '@tanstack/react-query';
import { useEffect } from 'react';
import { apiRegistry } from '../../core/init/apiRegistry';
import { ONE_MINUTE_MS } from '../../core/constants/limits';
import { useAppStore } from '../../core/store';
import type { AssetDetail as AssetDetailModel, PerpsOrderBookDetail, SpotOrderBookDetail } from '../../api/models';
import type { AssetDetail, Market, PerpsMarket, SpotMarket, TokenInfo } from '../../trading/referenceData/types';
import { BUILT_IN_TOKENS } from '../../trading/referenceData/builtIn';
import { aliasMarketSymbol } from '../../trading/referenceData/constants';
import { fetchMarketCap } from './fetchMarketCap';
import { selectGeckoIds, selectPaprikaIds } from '../../core/selectors/tokenSelectors';

const ASSET_FIELDS = [
  'asset_id',
  'symbol',
  'l1_decimals',
  'decimals',
  'min_transfer_amount',
  'min_withdrawal_amount',
  'margin_mode',
  'price_decimals',
  'l1_address',
  'loan_to_value',
  'liquidation_threshold',
  'liquidation_factor',
  'liquidation_fee',
  'global_supply_cap',
  'user_supply_cap',
] as const;

// The store's records name the exchange's enumerated texts ("perp", "enabled" ...) by their values.
function shapeAssetDetails(details: readonly AssetDetailModel[]): Record<string, AssetDetail> {
  const out: Record<string, AssetDetail> = {};
  for (const d of details) {
    const kept: Partial<Record<(typeof ASSET_FIELDS)[number], unknown>> = {};
    for (const f of ASSET_FIELDS) if (d[f] !== undefined) kept[f] = d[f];
    out[String(d.asset_id)] = kept as AssetDetail;
  }
  return out;
}

function shapeMarkets<M extends Market>(details: readonly (PerpsOrderBookDetail | SpotOrderBookDetail)[] | undefined): Record<string, M> {
  const out: Record<string, M> = {};
  for (const d of details ?? []) out[String(d.market_id)] = { ...d, symbol: aliasMarketSymbol(d.symbol) } as M;
  return out;
}

/** The exchange's list, then the built-in tokens whose symbol it lacks. */
function withBuiltInTokens(tokens: readonly TokenInfo[]): TokenInfo[] {
  const known = new Set(tokens.map((t) => t.symbol));
  return [...tokens, ...BUILT_IN_TOKENS.filter((t) => !known.has(t.symbol))];
}

const minutely = { refetchInterval: ONE_MINUTE_MS, staleTime: ONE_MINUTE_MS };

const assetDetailsQuery = queryOptions({
  queryKey: ['assetDetails'],
  queryFn: async () => shapeAssetDetails((await apiRegistry.orderApi.assetDetails()).asset_details),
  ...minutely,
});
const l1InfoQuery = queryOptions({ queryKey: ['l1Info'], queryFn: () => apiRegistry.infoApi.layer1BasicInfo(), ...minutely });
const orderBookDetailsQuery = queryOptions({
  queryKey: ['orderBookDetails'],
  queryFn: async () => {
    const answer = await apiRegistry.orderApi.orderBookDetails();
    return {
      perps: shapeMarkets<PerpsMarket>(answer.order_book_details),
      spot: shapeMarkets<SpotMarket>(answer.spot_order_book_details),
    };
  },
  ...minutely,
});
const systemConfigQuery = queryOptions({ queryKey: ['systemConfig'], queryFn: () => apiRegistry.infoApi.systemConfig(), ...minutely });
const tokenListQuery = queryOptions({
  queryKey: ['tokenList'],
  queryFn: async () => (await apiRegistry.tokenlistApi.tokenlist()).tokens as TokenInfo[],
  ...minutely,
});

/**
 * Sends the reference-data requests now, once the REST clients exist: the gate's hooks, which copy
 * the answers into the store, find them in flight instead of asking only once the root has rendered.
 */
export function requestReferenceData(client: QueryClient): void {
  void client.prefetchQuery(tokenListQuery);
  void client.prefetchQuery(orderBookDetailsQuery);
  void client.prefetchQuery(assetDetailsQuery);
  void client.prefetchQuery(systemConfigQuery);
  void client.prefetchQuery(l1InfoQuery);
}

export function useMarketCaps(symbol: string | null | undefined) {
  const geckoId = useAppStore((s) => (symbol ? selectGeckoIds(s)[symbol] : undefined));
  const paprikaId = useAppStore((s) => (symbol ? selectPaprikaIds(s)[symbol] : undefined));
  return useQuery({
    queryKey: ['marketCaps', symbol],
    queryFn: () => fetchMarketCap(geckoId, paprikaId, symbol ?? ''),
    enabled: Boolean(symbol),
    ...minutely,
    retry: 3,
  });
}

export function useRollingInfo(symbol: string | null | undefined) {
  return useQuery({
    queryKey: ['rollingInfo', symbol],
    queryFn: () => apiRegistry.infoApi.rollingInfo({ symbol: symbol ?? '' }),
    enabled: Boolean(symbol),
    refetchInterval: 300_000,
    staleTime: 300_000,
    retry: false,
  });
}

export function useSyncAssetMetas() {
  const { data } = useQuery(assetDetailsQuery);
  useEffect(() => {
    if (data) useAppStore.setState({ assetMetas: data });
  }, [data]);
}
export function useSyncL1Info() {
  const { data } = useQuery(l1InfoQuery);
  useEffect(() => {
    if (data) useAppStore.setState({ l1Info: data });
  }, [data]);
}
export function useSyncOrderBookMetas() {
  const { data } = useQuery(orderBookDetailsQuery);
  useEffect(() => {
    if (data) useAppStore.setState({ perpsOrderBookMetas: data.perps, spotOrderBookMetas: data.spot });
  }, [data]);
}
export function useSyncSystemConfig() {
  const { data } = useQuery(systemConfigQuery);
  useEffect(() => {
    if (data) useAppStore.setState({ systemConfig: data });
  }, [data]);
}
/** An empty list from the exchange leaves the store's tokens as they are. */
export function useSyncTokens() {
  const { data } = useQuery(tokenListQuery);
  useEffect(() => {
    if (data && data.length > 0) useAppStore.setState({ tokens: withBuiltInTokens(data) });
  }, [data]);
}
