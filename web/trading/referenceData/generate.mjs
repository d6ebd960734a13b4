#!/usr/bin/env node
// Writes the built-in reference snapshots (perpetual and spot markets, tokens, assets)
// as typed data modules plus markets.json for the local exchange.
// Run from web/: node trading/referenceData/generate.mjs
//
// Only the symbols, ids, statuses, telling rows, category lists and the counts of
// fraction sets and quote limits are fixed by the exchange's listing; per-market
// decimals and the placement of the remaining fraction sets and quote limits are
// deployment data and are filled here with stable defaults.
import { writeFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

const here = dirname(fileURLToPath(import.meta.url));

const PERP_SYMBOLS = `ETH BTC SOL DOGE 1000PEPE WIF WLD XRP LINK AVAX NEAR DOT TON TAO POL TRUMP SUI 1000SHIB
1000BONK 1000FLOKI BERA FARTCOIN AI16Z POPCAT HYPE BNB JUP AAVE MKR ENA UNI APT SEI KAITO IP LTC CRV PENDLE
ONDO ADA S VIRTUAL SPX TRX SYRUP PUMP LDO PENGU PAXG EIGEN ARB RESOLV GRASS ZORA LAUNCHCOIN OP ZK PROVE BCH
HBAR ZRO GMX DYDX MNT ETHFI AERO USELESS TIA MORPHO VVV YZY XPL WLFI CRO NMR DOLO LINEA XMR PYTH SKY MYX
1000TOSHI AVNT ASTER 0G STBL APEX FF 2Z EDEN ZEC MON XAU XAG MEGA MET EURUSD GBPUSD USDJPY USDCHF USDCAD CC
ICP FIL STRK USDKRW AUDUSD NZDUSD HOOD COIN NVDA PLTR TSLA AAPL AMZN MSFT GOOGL META STABLE XLM QRN CRCL MSTR
BMNR FOGO DUSK RIVER DASH SPY QQQ SKR AXS ARC BIRB JTO PIPPIN XCU INTC AMD SNDK SAMSUNG HYUNDAI KRCOMP
SKHYNIX AZTEC WTI XPD XPT HANMI ROBO URA ASML DIA IWM BOTZ MAGS STRC EDGE NATGAS BRENTOIL HYUNDAIUSD
SKHYNIXUSD SAMSUNGUSD CHIP MU ORCL EWY CRWV TSM SOXX WHEAT BIO 1000NOT SPACEX MRVL CBRS GME BABA LITE TTWO
US500 US100 H100 CTR RAIL BOT RKLB DELL IBM NBIS QNT NOW OPENAI ANTHROPIC`.split(/\s+/);

const THOUSANDFOLD = {
  '1000PEPE': 'kPEPE',
  '1000SHIB': 'kSHIB',
  '1000BONK': 'kBONK',
  '1000FLOKI': 'kFLOKI',
  '1000TOSHI': 'kTOSHI',
  '1000NOT': 'kNOT',
};
const INACTIVE = new Set([22, 28, 54, 70, 140, 141, 142, 143, 148]);
const NO_TOKEN = new Set(['GME', 'NBIS', 'QNT', 'TTWO']);
const FORCE_REDUCE_ONLY = new Set([176, 179, 189, 190]);
const ISOLATED_ONLY = new Set([182, 184, 192, 193]);
const MKR = 28;
const QRN = 120;

// default / minimum / maintenance / close-out, by market id where the listing places them
const FRACTION_SETS = [
  { f: [500, 200, 120, 80], ids: [0, 1, 2] },
  { f: [666, 200, 120, 80], ids: [7, 24, 25] },
  { f: [500, 400, 240, 160], ids: [3, 8, 9, 35, 39, 58] },
  { f: [666, 400, 240, 160], ids: [16, 27, 29] },
  { f: [500, 500, 300, 200], ids: [92, 93, 96, 97, 98, 99, 100, 106, 107] },
  { f: [666, 500, 300, 200], ids: [4, 5, 10, 11, 12] },
  { f: [666, 666, 399, 266], ids: [13, 30] },
  { f: [1250, 1250, 750, 500], ids: [105, 145, 159] },
  { f: [3333, 1000, 600, 400], ids: [15] },
  { f: [500, 333, 200, 133], ids: [48] },
  { f: [0, 0, 0, 0], ids: [MKR] },
];
// The rest, in id order: 77, 41 and 39 markets.
const FILL_SETS = [
  { f: [1000, 1000, 600, 400], count: 77 },
  { f: [2000, 2000, 1200, 800], count: 41 },
  { f: [3333, 3333, 2000, 1333], count: 39 },
];

const NO_LIMIT = '281474976.710655';
const limitText = (millions) => `${millions * 1_000_000}.000000`;

function assignFractions() {
  const byId = new Map();
  for (const set of FRACTION_SETS) for (const id of set.ids) byId.set(id, set.f);
  const rest = PERP_SYMBOLS.map((_, id) => id).filter((id) => !byId.has(id));
  let at = 0;
  for (const set of FILL_SETS) for (let k = 0; k < set.count; k++) byId.set(rest[at++], set.f);
  if (at !== rest.length) throw new Error(`fraction sets cover ${at} of ${rest.length}`);
  return byId;
}

function assignQuoteLimits() {
  const byId = new Map([[MKR, '0']]);
  const ids = PERP_SYMBOLS.map((_, id) => id).filter((id) => id > 1 && id !== MKR);
  const low = [
    [50, 6],
    [40, 1],
    [25, 9],
    [20, 1],
    [15, 1],
    [10, 14],
  ];
  let at = 0;
  for (const [m, n] of low) for (let k = 0; k < n; k++) byId.set(ids[at++], limitText(m));
  for (let k = 0, j = ids.length - 1; k < 46; k++, j--) byId.set(ids[j], limitText(5));
  return byId;
}

const zeroStats = (perp) => ({
  last_trade_price: 0,
  daily_trades_count: 0,
  daily_base_token_volume: 0,
  daily_quote_token_volume: 0,
  daily_price_low: 0,
  daily_price_high: 0,
  daily_price_change: 0,
  ...(perp ? { open_interest: 0 } : {}),
  daily_chart: {},
});

const minBaseText = (d) => (d === 0 ? '1' : `0.${'0'.repeat(d - 1)}1`);

function perpMarkets() {
  const fractions = assignFractions();
  const limits = assignQuoteLimits();
  return PERP_SYMBOLS.map((symbol, id) => {
    const dead = id === MKR;
    let size = 2,
      price = 4,
      minBase = minBaseText(2);
    if (id === 0) {
      size = 4;
      price = 2;
      minBase = '0.0050';
    }
    if (id === 1) {
      size = 5;
      price = 1;
      minBase = '0.00020';
    }
    const [dimf, mimf, mmf, cmf] = fractions.get(id);
    return {
      symbol,
      market_id: id,
      market_type: 'perp',
      base_asset_id: 0,
      quote_asset_id: 0,
      status: INACTIVE.has(id) ? 'inactive' : 'active',
      taker_fee: '0.0000',
      maker_fee: '0.0000',
      liquidation_fee: dead ? '0' : '1.0000',
      is_taker_fee_enabled: !dead,
      is_maker_fee_enabled: !dead && id !== QRN,
      min_base_amount: dead ? '0' : minBase,
      min_quote_amount: dead ? '0' : '10.000000',
      order_quote_limit: limits.get(id) ?? NO_LIMIT,
      supported_size_decimals: size,
      supported_price_decimals: price,
      supported_quote_decimals: 6,
      size_decimals: size,
      price_decimals: price,
      ...zeroStats(true),
      quote_multiplier: 1,
      default_initial_margin_fraction: dimf,
      min_initial_margin_fraction: mimf,
      maintenance_margin_fraction: mmf,
      closeout_margin_fraction: cmf,
      market_config: {
        market_margin_mode: ISOLATED_ONLY.has(id) ? 1 : 0,
        insurance_fund_account_index: 0,
        liquidation_mode: 0,
        force_reduce_only: FORCE_REDUCE_ONLY.has(id),
        trading_hours: '',
        funding_fee_discounts_enabled: false,
        hidden: false,
        rfq_enabled: id <= 1,
      },
      strategy_index: id <= 1 ? 2 : 0,
      funding_clamp_small: dead ? '0' : '0.0500',
      funding_clamp_big: dead ? '0' : '4.0000',
      base_interest_rate: dead ? '0' : '0.0100',
    };
  });
}

const SPOT = [
  [2048, 'ETH/USDC', 1],
  [2049, 'QRN/USDC', 2],
  [2050, 'LINK/USDC', 5],
  [2051, 'UNI/USDC', 6],
  [2052, 'AAVE/USDC', 7],
  [2053, 'SKY/USDC', 8],
  [2054, 'LDO/USDC', 9],
  [2055, 'AZTEC/USDC', 10],
];

function spotMarkets() {
  return SPOT.map(([id, symbol, base]) => {
    const eth = id === 2048;
    const size = eth ? 4 : 2,
      price = eth ? 2 : 4;
    return {
      symbol,
      market_id: id,
      market_type: 'spot',
      base_asset_id: base,
      quote_asset_id: 3,
      status: 'active',
      taker_fee: '0.0000',
      maker_fee: '0.0000',
      liquidation_fee: '0.0000',
      is_taker_fee_enabled: true,
      is_maker_fee_enabled: true,
      min_base_amount: eth ? '0.0050' : id === 2049 ? '1.00' : minBaseText(size),
      min_quote_amount: id === 2049 ? '0.001000' : '10.000000',
      order_quote_limit: eth ? limitText(2.5) : NO_LIMIT,
      supported_size_decimals: size,
      supported_price_decimals: price,
      supported_quote_decimals: 6,
      size_decimals: size,
      price_decimals: price,
      ...zeroStats(false),
    };
  });
}

const CATEGORIES = {
  NEW: 'ANTHROPIC BOT CTR DELL H100 IBM NOW OPENAI RAIL SPACEX',
  MAJOR: 'BRENTOIL BTC ETH ETH/USDC SOL SPY US500 WTI XAG XAU',
  DEFI: 'AAVE AAVE/USDC AERO APEX APT ASTER AVNT CHIP CRV DOLO DYDX EDEN EIGEN ENA ETHFI FF FOGO GMX HYPE JTO JUP KAITO LDO LDO/USDC LINK LINK/USDC QRN QRN/USDC MET MKR MORPHO MYX NMR ONDO PENDLE PYTH RESOLV SEI SKY SKY/USDC STBL SYRUP UNI UNI/USDC VIRTUAL VVV',
  STOCK:
    'AAPL AMD AMZN ANTHROPIC ASML BABA BMNR BOT CBRS COIN CRCL CRWV DELL GOOGL HANMI HOOD HYUNDAI HYUNDAIUSD IBM INTC LITE META MRVL MSFT MSTR MU NOW NVDA OPENAI ORCL PLTR RKLB SAMSUNG SAMSUNGUSD SKHYNIX SKHYNIXUSD SNDK SOXX STRC TSLA TSM us500',
  ETF: 'BOTZ DIA EWY IWM KRCOMP MAGS QQQ SOXX SPY URA US100 us500 US500',
  FX: 'AUDUSD EURUSD GBPUSD NZDUSD USDCAD USDCHF USDJPY USDKRW',
  COMMODITIES: 'BRENTOIL NATGAS PAXG WHEAT WTI XAG XAU XCU XPD XPT',
  KRW: 'HANMI HYUNDAI HYUNDAIUSD KRCOMP SAMSUNG SAMSUNGUSD SKHYNIX SKHYNIXUSD USDKRW',
  PRE_IPO: 'ANTHROPIC OPENAI SPACEX',
  COMPUTE: 'H100',
  LAYER_1:
    '0G ADA AVAX BCH BERA BNB BTC CC CRO DOT DUSK ETH ETH/USDC FIL FOGO HBAR HYPE ICP IP LTC MON NEAR S SOL STABLE SUI TIA TON TRX XLM XMR XPL ZEC',
  LAYER_2: 'ARB AZTEC AZTEC/USDC CTR LINEA QRN QRN/USDC MEGA MNT OP POL STRK ZK',
  MEMES: 'AI16Z BIRB DOGE FARTCOIN kBONK kFLOKI kNOT kPEPE kSHIB kTOSHI LAUNCHCOIN PENGU PIPPIN POPCAT PUMP SPX TRUMP USELESS WIF YZY',
  AI: 'ARC CHIP FIL GRASS ICP KAITO NEAR NMR ROBO TAO VIRTUAL VVV WLD',
};
const RWA_CATEGORIES = ['STOCK', 'ETF', 'FX', 'COMMODITIES'];
const ASSET_SYMBOLS = new Set(['ETH', 'QRN', 'USDC', 'LINK', 'UNI', 'AAVE', 'SKY', 'LDO', 'AZTEC']);
const NOT_ALLOWED = new Set(['USDC', 'us500', 'PROVE/USDC', 'ZK/USDC']);

function tokens() {
  const perps = PERP_SYMBOLS.filter((s) => !NO_TOKEN.has(s)).map((s) => [THOUSANDFOLD[s] ?? s, 'PERPS']);
  const spot = [...SPOT.map(([, s]) => s), 'PROVE/USDC', 'ZK/USDC'].map((s) => [s, 'SPOT']);
  const all = [...perps, ...spot, ['us500', 'PERPS'], ['USDC', 'PERPS']];
  const rwa = new Set(['H100', 'SPACEX']);
  for (const c of RWA_CATEGORIES) for (const s of CATEGORIES[c].split(' ')) rwa.add(s);
  all.sort(([a], [b]) => (a < b ? -1 : a > b ? 1 : 0));
  return all.map(([symbol, market]) => ({
    symbol,
    name: symbol,
    logo: symbol.toLowerCase().replace(/[^a-z0-9]/g, ''),
    logo_extension: 'svg',
    description_key: '',
    gecko_id: '',
    paprika_id: '',
    market,
    asset_type: rwa.has(symbol) ? 'RWA' : 'CRYPTO',
    categories: Object.keys(CATEGORIES).filter((c) => CATEGORIES[c].split(' ').includes(symbol)),
    is_allowed_mainnet: !NOT_ALLOWED.has(symbol),
    is_asset_allowed_mainnet: ASSET_SYMBOLS.has(symbol),
  }));
}

function assets() {
  const base = (asset_id, symbol, over) => ({
    asset_id,
    symbol,
    l1_decimals: 18,
    decimals: 8,
    min_transfer_amount: '0',
    min_withdrawal_amount: '0',
    margin_mode: 'disabled',
    index_price: '0',
    price_decimals: 4,
    l1_address: '',
    loan_to_value: '0.0000',
    liquidation_threshold: '0.0000',
    liquidation_factor: '0.0000',
    liquidation_fee: '0.000000',
    global_supply_cap: '0',
    user_supply_cap: '0',
    total_supplied: '0',
    ...over,
  });
  const minimum = (m, w = m) => ({ min_transfer_amount: m, min_withdrawal_amount: w });
  return [
    base(1, 'ETH', {
      ...minimum('0.001'),
      margin_mode: 'enabled',
      price_decimals: 2,
      l1_address: '0x0000000000000000000000000000000000000000',
      loan_to_value: '0.5000',
      liquidation_threshold: '0.7500',
      liquidation_factor: '0.9500',
      liquidation_fee: '0.020000',
      global_supply_cap: '2000',
      user_supply_cap: '50',
    }),
    base(2, 'QRN', minimum('0.00000001', '1')),
    base(3, 'USDC', {
      ...minimum('1'),
      l1_decimals: 6,
      decimals: 6,
      margin_mode: 'enabled',
      price_decimals: 6,
      loan_to_value: '1.0000',
      liquidation_threshold: '1.0000',
      liquidation_factor: '1.0000',
    }),
    base(5, 'LINK', minimum('0.1')),
    base(6, 'UNI', minimum('0.2')),
    base(7, 'AAVE', minimum('0.01')),
    base(8, 'SKY', minimum('20')),
    base(9, 'LDO', minimum('2')),
    base(10, 'AZTEC', minimum('100')),
  ];
}

// The rows are JSON text: at start-up the engine parses JSON several times faster than an
// object literal of the same size.
function module(typeName, constName, rows, comment) {
  const text = `[\n${rows.map((r) => JSON.stringify(r)).join(',\n')}\n]`;
  return `// Generated by generate.mjs; edit the generator, not this file.\n// ${comment}\nimport type { ${typeName} } from './types';\n\nexport const ${constName}: ${typeName}[] = JSON.parse(${JSON.stringify(text)});\n`;
}

const perps = perpMarkets();
const spots = spotMarkets();
writeFileSync(
  join(here, 'perpsMarkets.data.ts'),
  module('PerpsMarket', 'PERPS_MARKET_ROWS', perps, 'Perpetual markets as the exchange lists them (thousandfold symbols unreplaced).'),
);
writeFileSync(join(here, 'spotMarkets.data.ts'), module('SpotMarket', 'SPOT_MARKET_ROWS', spots, 'Spot markets.'));
writeFileSync(join(here, 'tokens.data.ts'), module('TokenInfo', 'TOKEN_ROWS', tokens(), 'Token list in symbol order.'));
writeFileSync(join(here, 'assets.data.ts'), module('AssetDetail', 'ASSET_ROWS', assets(), 'Asset list.'));
writeFileSync(join(here, 'markets.json'), JSON.stringify({ perps, spot: spots, assets: assets() }, null, 1) + '\n');
