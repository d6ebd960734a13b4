import { builtInTokens } from '../builtInData';
import type { TokenInfo } from '../../../trading/referenceData/types';

export interface TokensSlice {
  tokens: readonly TokenInfo[];
  urlEnabledMarketIds: ReadonlySet<number>;
  urlEnabledAssetIds: ReadonlySet<number>;
}

/** Comma-separated ids of a page query parameter; anything that is not an integer is skipped. */
export function parseIdList(text: string | null): Set<number> {
  const ids = new Set<number>();
  for (const part of (text ?? '').split(',')) {
    const trimmed = part.trim();
    if (/^-?\d+$/.test(trimmed)) ids.add(Number(trimmed));
  }
  return ids;
}

function pageParam(name: string): string | null {
  return typeof window === 'undefined' ? null : new URLSearchParams(window.location.search).get(name);
}

export const createTokensSlice = (): TokensSlice => ({
  tokens: builtInTokens,
  urlEnabledMarketIds: parseIdList(pageParam('enableMarkets')),
  urlEnabledAssetIds: parseIdList(pageParam('enabledAssets')),
});
