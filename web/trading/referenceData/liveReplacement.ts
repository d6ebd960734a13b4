// How the exchange's answers replace the built-in snapshots.
import { aliasMarketSymbol } from './constants';
import type { AssetDetail, Market, MarketConfig, TokenInfo } from './types';

const MARKET_FIELDS = [
  'symbol',
  'market_id',
  'market_type',
  'base_asset_id',
  'quote_asset_id',
  'status',
  'taker_fee',
  'maker_fee',
  'liquidation_fee',
  'is_taker_fee_enabled',
  'is_maker_fee_enabled',
  'min_base_amount',
  'min_quote_amount',
  'order_quote_limit',
  'supported_size_decimals',
  'supported_price_decimals',
  'supported_quote_decimals',
  'size_decimals',
  'price_decimals',
] as const;
const PERP_FIELDS = [
  'quote_multiplier',
  'default_initial_margin_fraction',
  'min_initial_margin_fraction',
  'maintenance_margin_fraction',
  'closeout_margin_fraction',
  'market_config',
  'strategy_index',
  'funding_clamp_small',
  'funding_clamp_big',
  'base_interest_rate',
] as const;

function pick(source: Record<string, unknown>, fields: readonly string[]): Record<string, unknown> {
  const out: Record<string, unknown> = {};
  for (const f of fields) if (f in source) out[f] = source[f];
  return out;
}

/** An order-book detail as the store keeps it: market fields only, thousandfold symbols shortened. */
function reduceMarketDetail(detail: Record<string, unknown>): Market {
  const fields = detail.market_type === 'perp' ? [...MARKET_FIELDS, ...PERP_FIELDS] : MARKET_FIELDS;
  // The exchange's detail carries the market's fields under the same names.
  const market = pick(detail, fields) as Market & { market_config?: MarketConfig };
  return { ...market, symbol: aliasMarketSymbol(String(detail.symbol)) };
}

export function keyMarketDetails(details: readonly Record<string, unknown>[] | null | undefined): Record<number, Market> {
  const out: Record<number, Market> = {};
  for (const d of details ?? []) {
    const m = reduceMarketDetail(d);
    out[m.market_id] = m;
  }
  return out;
}

/** The exchange's list, then every built-in token it did not send; an empty answer keeps the current list. */
export function mergeTokenList(
  current: readonly TokenInfo[],
  fromExchange: readonly TokenInfo[] | null | undefined,
  builtIn: readonly TokenInfo[],
): readonly TokenInfo[] {
  if (!fromExchange || fromExchange.length === 0) return current;
  const sent = new Set(fromExchange.map((t) => t.symbol));
  return [...fromExchange, ...builtIn.filter((t) => !sent.has(t.symbol))];
}
