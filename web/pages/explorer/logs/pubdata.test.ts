import { describe, expect, it } from 'vitest';
import { decodePubdata, type PubdataContext } from './pubdataFields';
import {
  detailTextKey,
  getMarketIndexOfPubdata,
  listTextKey,
  pubdataFilterKinds,
  pubdataTypeDetailTextKeys,
  pubdataTypeTextKeys,
  withV2Variants,
} from './pubdataTypes';
import type { MarketScale } from '../../../trading/referenceData/types';

const ETH: MarketScale = { market_id: 0, symbol: 'ETH', size_decimals: 4, price_decimals: 2, market_type: 'perp' };
const ctx = (over: Partial<PubdataContext> = {}): PubdataContext => ({
  assets: { 3: { asset_id: 3, symbol: 'USDC' } },
  t: (k) => `<${k}>`,
  ...over,
});
const rows = (pubdata: unknown, over?: Partial<PubdataContext>) => {
  const d = decodePubdata(pubdata, ctx(over));
  if (!d.ok) throw new Error(`raw: ${d.raw}`);
  return d.rows.map((r) => [r.labelKey, r.value, r.link ?? null]);
};

const trade = {
  fee_account_index: 7,
  is_taker_ask: 1,
  maker_account_index: 11,
  maker_fee: 20,
  market_index: 0,
  price: 312345,
  size: 100,
  taker_account_index: 5,
  taker_fee: 100_000,
  trade_type: 0,
};

describe('pubdata rows', () => {
  it('orders, labels, formats and links a trade on a listed market', () => {
    expect(rows({ trade_pubdata: trade }, { market: ETH })).toEqual([
      ['market', 'ETH', null],
      ['size', '0.01 ETH', null],
      ['price', '3,123.45', null],
      ['maker_account_index', '11', '/explorer/accounts/11'],
      ['taker_account_index', '5', '/explorer/accounts/5'],
      ['maker_fee', '0.002%', null],
      ['taker_fee', '10%', null],
      ['fee_account_index', '7', '/explorer/accounts/7'],
      ['is_taker_ask', '<yes>', null],
      ['trade_type', '0', null],
    ]);
  });

  it.each([
    // size, price as the rollup stores them; the figures in the market's decimals
    [500, 342_010, '0.05 ETH', '3,420.10'],
    ['12345', '1', '1.2345 ETH', '0.01'],
    [0, 0, '0 ETH', '0.00'],
    ['a lot', '?', 'a lot ETH', '?'],
  ])('a trade of size %s at %s on a listed market reads %s at %s', (size, price, sizeText, priceText) => {
    const shown = Object.fromEntries(
      rows({ trade_pubdata: { market_index: 0, size, price } }, { market: ETH }).map(([label, value]) => [label, value]),
    );
    expect([shown.size, shown.price]).toEqual([sizeText, priceText]);
  });

  it.each([
    [
      'a fee collector keeps its link under its own label',
      { trade_pubdata: { fee_account_index: 675395 } },
      {},
      [['fee_account', '<quorlin_fee_collector>', '/explorer/accounts/675395']],
    ],
    [
      'an unlisted market falls back to dollars and the bare size',
      { trade_pubdata: { market_index: 99, price: 12.5, size: 3 } },
      {},
      [
        ['market', '', null],
        ['size', '3', null],
        ['price', '$12.50', null],
      ],
    ],
    [
      'a forced share burn names the depositor first',
      { burned_shares_pubdata: { account_index: 4, public_pool_index: 9 } },
      { txType: 'L2ForceBurnShares' },
      [
        ['depositor_index', '4', '/explorer/accounts/4'],
        ['account_index_raw', '9', '/explorer/accounts/9'],
      ],
    ],
    [
      'masked values never link',
      { l2_transfer_pubdata: { from_account_index: '12***', to_account_index: 3, usdc_amount: 1.239 } },
      {},
      [
        ['usdc_amount', '$1.23', null],
        ['from', '12***', null],
        ['to', '3', '/explorer/accounts/3'],
      ],
    ],
    [
      'unknown assets drop out of asset amounts',
      {
        l2_update_account_config_pubdata: {
          asset_amounts: [
            { asset_index: 3, moved_asset_amount: 1234.567 },
            { asset_index: 77, moved_asset_amount: 1 },
          ],
        },
      },
      {},
      [['asset_amounts', 'USDC: 1,234.56', null]],
    ],
    [
      'no known asset leaves a dash',
      { l2_update_account_config_pubdata: { asset_amounts: [{ asset_index: 77, moved_asset_amount: 1 }] } },
      {},
      [['asset_amounts', '-', null]],
    ],
    [
      'a deposit without a market names its asset',
      { l1_deposit_pubdata_v2: { accepted_amount: '500', asset_index: 2, l1_address: '0xab' } },
      {},
      [
        ['l1_address', '0xab', '/explorer/accounts/0xab'],
        ['asset', '2', null],
        ['accepted_amount', '500 2', null],
      ],
    ],
    [
      'the integrator limits never show',
      { l1_set_system_config_pubdata: { max_integrator_perps_maker_fee: 1, staking_pool_index: 2 } },
      {},
      [['staking_pool_index', '2', null]],
    ],
    [
      'a transfer from the exchange',
      {
        l2_transfer_pubdata_v2: {
          amount: 5000000,
          asset_index: 3,
          fee_account_index: 0,
          from_account_index: 1,
          from_route_type: 0,
          to_account_index: 1,
          to_route_type: 1,
          usdc_fee: 0,
        },
      },
      {},
      [
        ['asset', '3', null],
        ['amount', '5000000', null],
        ['from', '1', '/explorer/accounts/1'],
        ['from_route_type', '0', null],
        ['to', '1', '/explorer/accounts/1'],
        ['to_route_type', '1', null],
        ['usdc_fee', '$0.00', null],
        ['fee_account', '<quorlin_fee_collector>', '/explorer/accounts/0'],
      ],
    ],
    [
      'account values are one path segment each; a dot segment links nowhere',
      { l2_transfer_pubdata: { from_account_index: '../../trade', to_account_index: '..' } },
      {},
      [
        ['from', '../../trade', '/explorer/accounts/..%2F..%2Ftrade'],
        ['to', '..', null],
      ],
    ],
    ['no record, no rows', {}, {}, []],
    ['no pubdata, no rows', null, {}, []],
  ])('%s', (_name, pubdata, over, expected) => {
    expect(rows(pubdata, over as Partial<PubdataContext>)).toEqual(expected);
  });

  it.each([
    ['a text', 'abc'],
    ['a list', [1, 2]],
    ['an unknown record', { mystery_pubdata: { a: 1 } }],
    ['a record that is not an object', { trade_pubdata: 5 }],
    ['a field holding an object', { trade_pubdata: { size: { nested: true } } }],
  ])('hands back %s raw', (_name, pubdata) => {
    expect(decodePubdata(pubdata, ctx())).toEqual({ ok: false, raw: JSON.stringify(pubdata) });
  });
});

describe('pubdata kinds', () => {
  it('names each kind in lists and in detail', () => {
    expect(pubdataFilterKinds).toHaveLength(35);
    expect(pubdataFilterKinds).not.toContain('Empty');
    expect(pubdataFilterKinds.some((k) => k.endsWith('V2'))).toBe(false);
    expect([
      pubdataTypeTextKeys.L2CreateSubAccount,
      pubdataTypeTextKeys.L1DepositV2,
      pubdataTypeTextKeys.TradeWithFunding,
      pubdataTypeTextKeys.DeleverageWithFunding,
      pubdataTypeDetailTextKeys.DeleverageWithFunding,
      pubdataTypeTextKeys.L1SetSystemConfig,
    ]).toEqual([
      'l2_create_sub_account',
      'l1_deposit',
      'trade_with_funding',
      'deleverage',
      'deleverage_with_funding',
      'l1_set_system_config',
    ]);
    expect([listTextKey(''), listTextKey('Nope'), listTextKey('Trade')]).toEqual([null, '', 'trade']);
    expect([detailTextKey('LiquidationTradeWithFunding'), detailTextKey('Nope'), detailTextKey(undefined)]).toEqual([
      'liquidation_trade_with_funding',
      undefined,
      undefined,
    ]);
  });

  // The service may send any kind text; one that happens to name an object member is just as unknown.
  it.each(['toString', 'valueOf', 'constructor', '__proto__', 'hasOwnProperty'])('knows no kind %s', (kind) => {
    expect(listTextKey(kind)).toBe('');
    expect(detailTextKey(kind)).toBeUndefined();
  });

  it('adds V2 twins once, after their base', () => {
    expect(withV2Variants(['L2Transfer', 'Trade', 'L2TransferV2'])).toEqual(['L2Transfer', 'L2TransferV2', 'Trade']);
    expect(withV2Variants(['Withdraw', 'Withdraw'])).toEqual(['Withdraw', 'WithdrawV2']);
  });

  it('finds the market of the first record that names one', () => {
    expect(getMarketIndexOfPubdata({ l1_deposit_pubdata: { account_index: 1 }, trade_pubdata: { market_index: 4 } })).toBe(4);
    expect(getMarketIndexOfPubdata({ l2_transfer_pubdata: { usdc_amount: 1 } })).toBeUndefined();
    expect(getMarketIndexOfPubdata(null)).toBeUndefined();
  });
});
