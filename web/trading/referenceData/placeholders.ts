import type { Market, MarketType, PerpsMarket, SpotMarket, TokenInfo } from './types';

export function isPlaceholderMarket(market: number | { market_id: number } | null | undefined): boolean {
  if (market == null) return false;
  return (typeof market === 'number' ? market : market.market_id) < 0;
}

function placeholderBase(symbol: string, id: number) {
  return {
    symbol,
    market_id: id,
    base_asset_id: -1,
    quote_asset_id: -1,
    status: 'inactive' as const,
    taker_fee: '0',
    maker_fee: '0',
    liquidation_fee: '0',
    is_taker_fee_enabled: false,
    is_maker_fee_enabled: false,
    min_base_amount: '0',
    min_quote_amount: '0',
    order_quote_limit: '0',
    supported_size_decimals: 0,
    supported_price_decimals: 0,
    supported_quote_decimals: 0,
    size_decimals: 0,
    price_decimals: 0,
  };
}

function perpPlaceholder(symbol: string, id: number): PerpsMarket {
  return {
    ...placeholderBase(symbol, id),
    market_type: 'perp',
    quote_multiplier: 0,
    default_initial_margin_fraction: 0,
    min_initial_margin_fraction: 0,
    maintenance_margin_fraction: 0,
    closeout_margin_fraction: 0,
    strategy_index: 0,
    market_config: {
      market_margin_mode: 0,
      insurance_fund_account_index: 0,
      liquidation_mode: 0,
      force_reduce_only: false,
      trading_hours: '',
      rfq_enabled: false,
    },
    funding_clamp_small: '0',
    funding_clamp_big: '0',
    base_interest_rate: '0',
  };
}

function spotPlaceholder(symbol: string, id: number): SpotMarket {
  return { ...placeholderBase(symbol, id), market_type: 'spot' };
}

/**
 * Records for allowed tokens whose market does not exist yet, so their page and
 * selector row exist. Ids are -(position in the token list + 2).
 */
export function buildPlaceholderMarkets<T extends MarketType>(
  tokens: readonly TokenInfo[],
  markets: Record<number, Market>,
  type: T,
): Record<number, T extends 'perp' ? PerpsMarket : SpotMarket> {
  const kind = type === 'perp' ? 'PERPS' : 'SPOT';
  const existing = new Set<string>();
  for (const m of Object.values(markets)) if (m.market_type === type) existing.add(m.symbol);
  const out: Record<number, Market> = {};
  tokens.forEach((token, i) => {
    if (token.market !== kind || !token.is_allowed_mainnet || existing.has(token.symbol)) return;
    const id = -(i + 2);
    out[id] = type === 'perp' ? perpPlaceholder(token.symbol, id) : spotPlaceholder(token.symbol, id);
  });
  return out as Record<number, T extends 'perp' ? PerpsMarket : SpotMarket>;
}
