export const QRN_ASSET_ID = 2;
/** Collateral of perpetual trading and the quote asset of every spot market. */
export const USDC_ASSET_ID = 3;
/** Left out of the spot collateral value and of the spot asset choices. */
export const EXCLUDED_ASSET_ID = 42;

/** order_quote_limit meaning "no limit": (2^48 - 1) / 10^6. */
export const NO_ORDER_QUOTE_LIMIT = '281474976.710655';

export { aliasMarketSymbol } from './marketKeys';
