// The listed market and asset ids; the stream keeps nothing of ids outside them.
import type { AppState } from '../../core/store';

let marketsFrom: [unknown, unknown] | null = null;
let marketIds: Set<number> = new Set();
let assetsFrom: unknown = null;
let assetIds: Set<number> = new Set();

export function selectAllowedMarketIds(s: AppState): Set<number> {
  if (!marketsFrom || marketsFrom[0] !== s.perpsOrderBookMetas || marketsFrom[1] !== s.spotOrderBookMetas) {
    marketsFrom = [s.perpsOrderBookMetas, s.spotOrderBookMetas];
    marketIds = new Set(
      [...Object.values(s.perpsOrderBookMetas), ...Object.values(s.spotOrderBookMetas)].map((m) => Number(m.market_id)),
    );
  }
  return marketIds;
}

export function selectAllowedAssetIds(s: AppState): Set<number> {
  if (assetsFrom !== s.assetMetas) {
    assetsFrom = s.assetMetas;
    assetIds = new Set(Object.values(s.assetMetas).map((a) => Number(a.asset_id)));
  }
  return assetIds;
}

function filterByIds<T>(map: Record<string, T> | null | undefined, ids: Set<number>): Record<string, T> {
  const out: Record<string, T> = {};
  for (const [k, v] of Object.entries(map ?? {})) if (ids.has(Number(k))) out[k] = v;
  return out;
}
export const filterAllowedMarkets = <T>(s: AppState, map: Record<string, T> | null | undefined) =>
  filterByIds(map, selectAllowedMarketIds(s));
export const filterAllowedAssets = <T>(s: AppState, map: Record<string, T> | null | undefined) =>
  filterByIds(map, selectAllowedAssetIds(s));
