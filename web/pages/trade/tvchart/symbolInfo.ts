// What the chart kit is told about the exchange and its markets.
import type { Market } from '../../../trading/referenceData/types';
import { makeTicker } from './ticker';

export const SUPPORTED_RESOLUTIONS = ['1', '3', '5', '15', '30', '60', '120', '240', '480', '720', '1D', '3D', '1W', '1M'] as const;
const EXCHANGE_NAME = 'Quorlin';
const LOGO = '/favicon.svg';

export const datafeedConfiguration = {
  supported_resolutions: [...SUPPORTED_RESOLUTIONS],
  supports_marks: true,
  exchanges: [{ value: EXCHANGE_NAME, name: EXCHANGE_NAME, desc: 'Quorlin exchange' }],
  symbols_types: ['crypto', 'commodity', 'forex'].map((t) => ({ name: t, value: t })),
};

export interface TokenLookup {
  name?: string;
  categories?: readonly string[];
  imageUrl?: string;
}

export const baseSymbolOf = (symbol: string) => symbol.split('/')[0];
const priceDecimalsOf = (m: Market) => (Number.isFinite(m.price_decimals) ? m.price_decimals : 2);
const logoUrls = (t: TokenLookup | undefined) => (t?.imageUrl ? { logo_urls: [t.imageUrl] } : {});

export function symbolInfoOf(market: Market, token: TokenLookup | undefined) {
  return {
    ticker: makeTicker(market.market_id, priceDecimalsOf(market), market.symbol),
    name: market.symbol,
    description: token?.name || market.symbol,
    type: 'crypto',
    exchange: EXCHANGE_NAME,
    listed_exchange: EXCHANGE_NAME,
    has_daily: true,
    has_intraday: true,
    intraday_multipliers: ['1', '5', '15', '30', '60', '240', '720'],
    minmov: 1,
    pricescale: 10 ** priceDecimalsOf(market),
    session: '24x7',
    timezone: 'Etc/UTC',
    supported_resolutions: [...SUPPORTED_RESOLUTIONS],
    data_status: 'streaming',
    format: 'price',
    exchange_logo: LOGO,
    ...logoUrls(token),
  };
}
export type SymbolInfo = ReturnType<typeof symbolInfoOf>;

export function searchMarkets(
  markets: readonly Market[],
  tokenOf: (m: Market) => TokenLookup | undefined,
  userInput: string,
  symbolType: string,
) {
  const needle = userInput.toLowerCase();
  const has = (t: TokenLookup | undefined, c: string) => !!t?.categories?.includes(c);
  return markets
    .filter((m) => {
      const t = tokenOf(m);
      if (symbolType === 'commodity') return has(t, 'COMMODITIES');
      if (symbolType === 'crypto') return !has(t, 'COMMODITIES');
      if (symbolType === 'forex') return has(t, 'FX');
      return true;
    })
    .filter((m) => m.symbol.toLowerCase().includes(needle) || (tokenOf(m)?.name ?? '').toLowerCase().includes(needle))
    .map((m) => {
      const t = tokenOf(m);
      return {
        symbol: m.symbol,
        full_name: m.symbol,
        description: t?.name || m.symbol,
        exchange: EXCHANGE_NAME,
        type: has(t, 'COMMODITIES') ? 'commodity' : 'crypto',
        ticker: makeTicker(m.market_id, priceDecimalsOf(m), m.symbol),
        exchange_logo: LOGO,
        ...logoUrls(t),
      };
    });
}
