export const QRN_ASSET_ID = 2;
/** Collateral of perpetual trading and the quote asset of every spot market. */
export const USDC_ASSET_ID = 3;
/** Left out of the spot collateral value and of the spot asset choices. */
export const EXCLUDED_ASSET_ID = 42;

/** order_quote_limit meaning "no limit": (2^48 - 1) / 10^6. */
export const NO_ORDER_QUOTE_LIMIT = '281474976.710655';

/** Exchange symbols of thousand-unit contracts and the short forms the client lists them under. */
export const THOUSANDFOLD_SYMBOL_ALIASES: Readonly<Record<string, string>> = {
  '1000PEPE': 'kPEPE',
  '1000SHIB': 'kSHIB',
  '1000BONK': 'kBONK',
  '1000FLOKI': 'kFLOKI',
  '1000TOSHI': 'kTOSHI',
  '1000NOT': 'kNOT',
};

export function aliasMarketSymbol(symbol: string): string {
  return THOUSANDFOLD_SYMBOL_ALIASES[symbol] ?? symbol;
}
