import { createAppSelector, selectorName } from './createAppSelector';
import type { AppState } from '../store';
import type { TokenInfo } from '../../trading/referenceData/types';
import { tokenImageUrl } from './tokenImages';

export const selectTokens = (s: AppState) => s.tokens;

function bySymbol<V>(name: string, pick: (t: TokenInfo) => V | null | undefined) {
  return createAppSelector(
    [selectTokens],
    selectorName(name, (tokens: readonly TokenInfo[]) => {
      const out: Record<string, V> = {};
      for (const t of tokens) {
        const v = pick(t);
        if (v !== null && v !== undefined) out[t.symbol] = v;
      }
      return out;
    }),
  );
}

export const selectTokensBySymbol = bySymbol('selectTokensBySymbol', (t) => t);
export const selectTokenNames = bySymbol('selectTokenNames', (t) => t.name);
export const selectGeckoIds = bySymbol('selectGeckoIds', (t) => t.gecko_id);
export const selectPaprikaIds = bySymbol('selectPaprikaIds', (t) => t.paprika_id);
export const selectDescriptionKeys = bySymbol('selectDescriptionKeys', (t) => t.description_key);
/** Symbol to image address; tokens whose logo name is unsafe get none. */
export const selectTokenImageUrls = bySymbol('selectTokenImageUrls', (t) => tokenImageUrl(t.logo, t.logo_extension));
/** Symbol to logo image address (the same map: every screen wants the address). */
export const selectTokenLogos = selectTokenImageUrls;

/** @public */
export const selectTokenIconMap = createAppSelector(
  [selectTokens],
  selectorName('selectTokenIconMap', (tokens: readonly TokenInfo[]) => {
    const out: Record<string, string> = {};
    for (const t of tokens) {
      const url = tokenImageUrl(t.logo, t.logo_extension);
      if (url) out[t.logo] = url;
    }
    return out;
  }),
);

function symbolSet(name: string, keep: (t: TokenInfo) => boolean) {
  return createAppSelector(
    [selectTokens],
    selectorName(name, (tokens: readonly TokenInfo[]) => new Set(tokens.filter(keep).map((t) => t.symbol))),
  );
}

export const selectRwaCoins = symbolSet('selectRwaCoins', (t) => t.asset_type === 'RWA');
export const selectAllowedTokenSymbols = symbolSet('selectAllowedTokenSymbols', (t) => !!t.is_allowed_mainnet);
export const selectAllowedAssetSymbols = symbolSet('selectAllowedAssetSymbols', (t) => !!t.is_asset_allowed_mainnet);
