// The stream keeps nothing of market or asset ids that are not listed.
import type { AppState } from '../../core/store';
import { selectAllowedAssetIds, selectAllowedMarketIds } from '../../core/selectors/marketSelectors';

function filterByIds<T>(map: Record<string, T> | null | undefined, ids: ReadonlySet<number>): Record<string, T> {
  const out: Record<string, T> = {};
  for (const [k, v] of Object.entries(map ?? {})) if (ids.has(Number(k))) out[k] = v;
  return out;
}
export const filterAllowedMarkets = <T>(s: AppState, map: Record<string, T> | null | undefined) =>
  filterByIds(map, selectAllowedMarketIds(s));
export const filterAllowedAssets = <T>(s: AppState, map: Record<string, T> | null | undefined) =>
  filterByIds(map, selectAllowedAssetIds(s));
