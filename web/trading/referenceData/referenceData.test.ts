import {
  BUILT_IN_ASSETS,
  BUILT_IN_PERPS_MARKETS,
  BUILT_IN_SPOT_MARKETS,
  BUILT_IN_TOKENS,
  NO_ORDER_QUOTE_LIMIT,
  buildPlaceholderMarkets,
  isPlaceholderMarket,
} from './index';
import { keyMarketDetails, mergeTokenList } from './liveReplacement';
import markets from './markets.json';
import type { PerpsMarket, TokenInfo } from './types';

const perps = Object.values(BUILT_IN_PERPS_MARKETS);
const tally = <T>(rows: T[], key: (r: T) => string) =>
  rows.reduce<Record<string, number>>((acc, r) => ((acc[key(r)] = (acc[key(r)] ?? 0) + 1), acc), {});

describe('built-in perpetual markets', () => {
  it('has ids 0..193 with the listed inactive markets', () => {
    expect(perps.map((m) => m.market_id)).toEqual(Array.from({ length: 194 }, (_, i) => i));
    const inactive = perps.filter((m) => m.status === 'inactive').map((m) => m.market_id);
    expect(inactive).toEqual([22, 28, 54, 70, 140, 141, 142, 143, 148]);
  });

  it('lists thousandfold contracts under their short symbols', () => {
    expect([4, 17, 18, 19, 81, 172].map((id) => BUILT_IN_PERPS_MARKETS[id].symbol)).toEqual([
      'kPEPE',
      'kSHIB',
      'kBONK',
      'kFLOKI',
      'kTOSHI',
      'kNOT',
    ]);
    expect(BUILT_IN_PERPS_MARKETS[193].symbol).toBe('ANTHROPIC');
  });

  it('keeps the telling rows', () => {
    const eth = BUILT_IN_PERPS_MARKETS[0];
    expect(eth).toMatchObject({
      min_base_amount: '0.0050',
      min_quote_amount: '10.000000',
      order_quote_limit: NO_ORDER_QUOTE_LIMIT,
      size_decimals: 4,
      price_decimals: 2,
      default_initial_margin_fraction: 500,
      min_initial_margin_fraction: 200,
      maintenance_margin_fraction: 120,
      closeout_margin_fraction: 80,
      liquidation_fee: '1.0000',
      strategy_index: 2,
      funding_clamp_small: '0.0500',
      funding_clamp_big: '4.0000',
      base_interest_rate: '0.0100',
    });
    expect(eth.market_config.rfq_enabled).toBe(true);
    expect(BUILT_IN_PERPS_MARKETS[1]).toMatchObject({ min_base_amount: '0.00020', size_decimals: 5, price_decimals: 1 });
    expect(BUILT_IN_PERPS_MARKETS[28]).toMatchObject({
      default_initial_margin_fraction: 0,
      is_taker_fee_enabled: false,
      funding_clamp_big: '0',
    });
    expect(BUILT_IN_PERPS_MARKETS[120].is_maker_fee_enabled).toBe(false);
    expect(perps.filter((m) => m.market_config.force_reduce_only).map((m) => m.market_id)).toEqual([176, 179, 189, 190]);
    expect(perps.filter((m) => m.market_config.market_margin_mode === 1).map((m) => m.market_id)).toEqual([182, 184, 192, 193]);
  });

  it('uses the fraction sets and quote limits in the listed numbers', () => {
    const sets = tally(perps, (m: PerpsMarket) =>
      [m.default_initial_margin_fraction, m.min_initial_margin_fraction, m.maintenance_margin_fraction, m.closeout_margin_fraction].join(
        '/',
      ),
    );
    expect(sets).toEqual({
      '1000/1000/600/400': 77,
      '2000/2000/1200/800': 41,
      '3333/3333/2000/1333': 39,
      '500/500/300/200': 9,
      '500/400/240/160': 6,
      '666/500/300/200': 5,
      '500/200/120/80': 3,
      '666/200/120/80': 3,
      '1250/1250/750/500': 3,
      '666/400/240/160': 3,
      '666/666/399/266': 2,
      '3333/1000/600/400': 1,
      '500/333/200/133': 1,
      '0/0/0/0': 1,
    });
    // MKR, being dead, has a limit of 0; the stated counts leave one market more without a limit.
    expect(tally(perps, (m) => m.order_quote_limit)).toEqual({
      [NO_ORDER_QUOTE_LIMIT]: 115,
      '5000000.000000': 46,
      '10000000.000000': 14,
      '25000000.000000': 9,
      '50000000.000000': 6,
      '15000000.000000': 1,
      '20000000.000000': 1,
      '40000000.000000': 1,
      '0': 1,
    });
  });
});

describe('built-in spot markets, tokens and assets', () => {
  it('has the eight USDC-quoted spot markets', () => {
    const spot = Object.values(BUILT_IN_SPOT_MARKETS);
    expect(spot.map((m) => [m.market_id, m.symbol, m.base_asset_id])).toEqual([
      [2048, 'ETH/USDC', 1],
      [2049, 'QRN/USDC', 2],
      [2050, 'LINK/USDC', 5],
      [2051, 'UNI/USDC', 6],
      [2052, 'AAVE/USDC', 7],
      [2053, 'SKY/USDC', 8],
      [2054, 'LDO/USDC', 9],
      [2055, 'AZTEC/USDC', 10],
    ]);
    expect(spot.every((m) => m.quote_asset_id === 3 && m.status === 'active')).toBe(true);
    expect(BUILT_IN_SPOT_MARKETS[2048]).toMatchObject({ size_decimals: 4, price_decimals: 2, order_quote_limit: '2500000.000000' });
    expect(BUILT_IN_SPOT_MARKETS[2049]).toMatchObject({ min_base_amount: '1.00', min_quote_amount: '0.001000' });
  });

  it('has 202 tokens with the listed splits', () => {
    const t = BUILT_IN_TOKENS as TokenInfo[];
    expect(t.length).toBe(202);
    expect(tally(t, (x) => x.market)).toEqual({ PERPS: 192, SPOT: 10 });
    expect(tally(t, (x) => x.asset_type)).toEqual({ CRYPTO: 129, RWA: 73 });
    expect(
      t
        .filter((x) => !x.is_allowed_mainnet)
        .map((x) => x.symbol)
        .sort(),
    ).toEqual(['PROVE/USDC', 'USDC', 'ZK/USDC', 'us500']);
    expect(t.filter((x) => x.is_asset_allowed_mainnet).length).toBe(9);
    expect(t.map((x) => x.symbol)).not.toContain('GME');
    expect(t.find((x) => x.symbol === 'SOXX')?.categories).toEqual(['STOCK', 'ETF']);
    const symbols = t.map((x) => x.symbol);
    expect(symbols).toEqual([...symbols].sort());
  });

  it('has the nine assets', () => {
    expect(Object.keys(BUILT_IN_ASSETS).map(Number)).toEqual([1, 2, 3, 5, 6, 7, 8, 9, 10]);
    expect(BUILT_IN_ASSETS[1]).toMatchObject({ decimals: 8, l1_decimals: 18, loan_to_value: '0.5000', user_supply_cap: '50' });
    expect(BUILT_IN_ASSETS[3]).toMatchObject({ decimals: 6, margin_mode: 'enabled', loan_to_value: '1.0000' });
    expect(BUILT_IN_ASSETS[2]).toMatchObject({ min_transfer_amount: '0.00000001', min_withdrawal_amount: '1' });
    expect(BUILT_IN_ASSETS[10].margin_mode).toBe('disabled');
  });

  it('exports the same markets as JSON for the local exchange', () => {
    expect(markets.perps.length).toBe(194);
    expect(markets.spot.length).toBe(8);
    expect(markets.perps[4].symbol).toBe('1000PEPE');
  });
});

describe('placeholder markets', () => {
  const token = (symbol: string, market: 'PERPS' | 'SPOT', allowed = true): TokenInfo => ({
    symbol,
    name: symbol,
    logo: '',
    logo_extension: 'svg',
    description_key: '',
    gecko_id: '',
    paprika_id: '',
    market,
    asset_type: 'CRYPTO',
    categories: [],
    is_allowed_mainnet: allowed,
    is_asset_allowed_mainnet: false,
  });

  it('gives a market-less allowed token the id -(position + 2) until its market exists', () => {
    const tokens = [
      ...Array.from({ length: 10 }, (_, i) => token(`T${i}`, 'SPOT')),
      token('NEWCOIN', 'PERPS'),
      token('HIDDEN', 'PERPS', false),
    ];
    const none = buildPlaceholderMarkets(tokens, {}, 'perp');
    expect(Object.keys(none).map(Number)).toEqual([-12]);
    expect(none[-12]).toMatchObject({ symbol: 'NEWCOIN', status: 'inactive', market_type: 'perp', base_asset_id: -1 });
    expect(isPlaceholderMarket(none[-12])).toBe(true);

    const listed = { 7: { ...BUILT_IN_PERPS_MARKETS[0], market_id: 7, symbol: 'NEWCOIN' } };
    expect(buildPlaceholderMarkets(tokens, listed, 'perp')).toEqual({});
  });

  it('produces none for the built-in tables', () => {
    expect(buildPlaceholderMarkets(BUILT_IN_TOKENS, BUILT_IN_PERPS_MARKETS, 'perp')).toEqual({});
    expect(buildPlaceholderMarkets(BUILT_IN_TOKENS, BUILT_IN_SPOT_MARKETS, 'spot')).toEqual({});
  });
});

describe('replacement by live data', () => {
  it('keeps market fields only and shortens thousandfold symbols', () => {
    const raw = { ...markets.perps[4], last_trade_price: 5, open_interest: 9 };
    const m = keyMarketDetails([raw])[4];
    expect(m.symbol).toBe('kPEPE');
    expect(m).not.toHaveProperty('last_trade_price');
    expect(m).toHaveProperty('market_config');
  });

  it('puts the exchange tokens first and keeps the unsent built-in ones; an empty answer changes nothing', () => {
    const eth = { ...BUILT_IN_TOKENS.find((t) => t.symbol === 'ETH')!, name: 'Ether' };
    const merged = mergeTokenList(BUILT_IN_TOKENS, [eth], BUILT_IN_TOKENS);
    expect(merged[0]).toBe(eth);
    expect(merged).toHaveLength(202);
    expect(mergeTokenList(BUILT_IN_TOKENS, [], BUILT_IN_TOKENS)).toBe(BUILT_IN_TOKENS);
  });
});
