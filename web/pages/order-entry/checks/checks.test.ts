// The place button's checks in their order, the confirmation rule and the banners.
import { afterEach, describe, expect, it } from 'vitest';
import { OrderDirection } from '../../../trading/orderModel/accountEnums';
import { useAppStore, type AppState } from '../../../core/store/appStore';
import { book, resetStore, setForm } from '../placement/testFixture';
import { formBanners } from './banners';
import { confirmationWarnings, needsConfirmation } from './confirmation';
import { placeButtonState, type PlaceButtonEnv } from './placeButtonState';

afterEach(resetStore);

const ready: PlaceButtonEnv = { accountReady: true, isPublicPool: false, poolFrozen: false };
const S = OrderDirection.Short;
const isolatedOnly = () => {
  const metas = useAppStore.getState().perpsOrderBookMetas;
  const m0 = metas['0'] as Record<string, unknown>;
  return {
    perpsOrderBookMetas: { ...metas, 0: { ...m0, market_config: { ...(m0.market_config as object), market_margin_mode: 1 } } },
  } as unknown as Partial<AppState>;
};
const scale = (over: object) => ({ scale: { startPrice: '1990', endPrice: '1980', orderCount: '3', skew: '1', ...over } });

type Case = [name: string, over: object, prefs: object, want: object, env?: Partial<PlaceButtonEnv>];
const cases: Case[] = [
  ['account or equity not known yet', {}, {}, { kind: 'loading' }, { accountReady: false }],
  ['frozen pool', {}, {}, { kind: 'blocked', key: 'pool_accounts_frozen' }, { isPublicPool: true, poolFrozen: true }],
  ['pool on an isolated-only market', { $isolated: true }, {}, { kind: 'blocked', key: 'pool_accounts_isolated' }, { isPublicPool: true }],
  ['isolated-only market in cross mode, even with no size', { $isolated: true, sizeInputValue: '' }, {}, { kind: 'enableTrading' }],
  ['no size', { sizeInputValue: '' }, {}, { kind: 'blocked', key: 'enter_amount' }],
  ['reduce-only without a position', { reduceOnly: true }, {}, { kind: 'blocked', key: 'reduce_only_too_large' }],
  ['limit without price', { limitPrice: '0' }, { orderType: 'limit' }, { kind: 'blocked', key: 'enter_limit_price' }],
  ['stop-limit needs the limit price first', {}, { orderType: 'stop-loss-limit' }, { kind: 'blocked', key: 'enter_limit_price' }],
  ['then the trigger', { limitPrice: '1890' }, { orderType: 'stop-loss-limit' }, { kind: 'blocked', key: 'enter_stop_price' }],
  ['scale start 0', scale({ startPrice: '' }), { orderType: 'scale' }, { kind: 'blocked', key: 'enter_start_price' }],
  ['scale end 0', scale({ endPrice: '0' }), { orderType: 'scale' }, { kind: 'blocked', key: 'enter_end_price' }],
  ['scale count below 2', scale({ orderCount: '1' }), { orderType: 'scale' }, { kind: 'blocked', key: 'enter_order_count' }],
  ['scale skew 0', scale({ skew: '0' }), { orderType: 'scale' }, { kind: 'blocked', key: 'enter_skew' }],
  [
    'TWAP without running time',
    { runtimeHours: '', runtimeMinutes: '0' },
    { orderType: 'twap' },
    { kind: 'blocked', key: 'enter_running_time' },
  ],
  [
    'TWAP of 4 minutes',
    { runtimeHours: '0', runtimeMinutes: '4' },
    { orderType: 'twap' },
    { kind: 'blocked', key: 'invalid_running_time' },
  ],
  [
    'TWAP of 24 h 1 m',
    { runtimeHours: '24', runtimeMinutes: '1' },
    { orderType: 'twap' },
    { kind: 'blocked', key: 'invalid_running_time' },
  ],
  ['TWAP of 24 h', { runtimeHours: '24', runtimeMinutes: '0' }, { orderType: 'twap' }, { kind: 'place', disabled: false }],
  [
    'randomized TWAP of 1 minute',
    { runtimeHours: '', runtimeMinutes: '1' },
    { orderType: 'twap' },
    { kind: 'place', disabled: false },
    { randomizedTwap: true },
  ],
  [
    'randomized TWAP whose own form fails',
    { runtimeMinutes: '30' },
    { orderType: 'twap' },
    { kind: 'blocked', key: 'strategy_min_slices' },
    { randomizedTwap: true, strategyError: 'strategy_min_slices' },
  ],
  [
    'size beyond the margin',
    { sizeInputValue: '5000', limitPrice: '1990' },
    { orderType: 'limit' },
    { kind: 'blocked', key: 'not_enough_margin', showDeposit: true },
  ],
  [
    'good till 9 minutes',
    { limitPrice: '1990', timeInForceValue: '9', timeInForceUnit: 'm' },
    { orderType: 'limit' },
    { kind: 'blocked', key: 'min_duration_in_minutes', params: { minutes: '10' } },
  ],
  [
    'good till empty',
    { limitPrice: '1990', timeInForceValue: '' },
    { orderType: 'limit' },
    { kind: 'blocked', key: 'min_duration_in_minutes' },
  ],
  [
    'good till 9 hours',
    { limitPrice: '1990', timeInForceValue: '9', timeInForceUnit: 'h' },
    { orderType: 'limit' },
    { kind: 'place', disabled: false },
  ],
  [
    '"ioc" skips the duration',
    { limitPrice: '1990', timeInForce: 'ioc', timeInForceValue: '9', timeInForceUnit: 'm' },
    { orderType: 'limit' },
    { kind: 'place', disabled: false },
  ],
  [
    'stop-loss sell triggered above the mark',
    { triggerPrice: '2100' },
    { orderType: 'stop-loss', orderDirection: S },
    { kind: 'blocked', key: 'trigger_price_invalid' },
  ],
  [
    'take-profit sell triggered below the mark',
    { triggerPrice: '1900' },
    { orderType: 'take-profit', orderDirection: S },
    { kind: 'blocked', key: 'trigger_price_invalid' },
  ],
  [
    'limit below the minimum size stays disabled',
    { limitPrice: '1990', sizeInputValue: '0.001' },
    { orderType: 'limit' },
    { kind: 'place', disabled: true },
  ],
  [
    'the same with "ioc" may go',
    { limitPrice: '1990', sizeInputValue: '0.001', timeInForce: 'ioc' },
    { orderType: 'limit' },
    { kind: 'place', disabled: false },
  ],
  ['market order', {}, {}, { kind: 'place', disabled: false }],
  // A market order's price bound comes from the side it takes; without levels there is none.
  ['market buy with no asks', { orderBook: { asks: [], bids: book.bids } }, {}, { kind: 'blocked', key: 'no_book_prices' }],
  [
    'market sell with no bids',
    { orderBook: { asks: book.asks, bids: [] } },
    { orderDirection: S },
    { kind: 'blocked', key: 'no_book_prices' },
  ],
  ['market order before the book arrives', { orderBook: null }, {}, { kind: 'blocked', key: 'no_book_prices' }],
  [
    'market sell with bids and no asks',
    { orderBook: { asks: [], bids: book.bids } },
    { orderDirection: S },
    { kind: 'place', disabled: false },
  ],
  ['limit order without a book', { orderBook: null, limitPrice: '1990' }, { orderType: 'limit' }, { kind: 'place', disabled: false }],
];

describe('place button', () => {
  it.each(cases)('%s', (_name, over, prefs, want, env) => {
    const { $isolated, ...rest } = over as { $isolated?: boolean };
    setForm({ ...rest, ...($isolated ? isolatedOnly() : {}) } as never, prefs as never);
    expect(placeButtonState(useAppStore.getState(), { ...ready, ...env })).toMatchObject(want);
  });

  it('a stop-loss child whose trigger lies beyond the liquidation price only warns, yet the button stays disabled', () => {
    // 900 at 1990 on 100,000 of margin: the long's liquidation price lands near 1,900.
    setForm(
      { sizeInputValue: '900', limitPrice: '1990', stopLoss: { input: 'triggerPrice', value: '1000', isLimit: false, limitPrice: '' } },
      { orderType: 'limit' },
    );
    const s = useAppStore.getState();
    expect(formBanners(s).map((b) => b.key)).toEqual(['sl_trigger_price_below_liq_price']);
    expect(placeButtonState(s, ready)).toEqual({ kind: 'place', disabled: true });
  });
});

describe('confirmation', () => {
  it('asks unless turned off; risky orders ask anyway', () => {
    setForm({}, { orderType: 'market', skipConfirmOrder: false });
    expect(needsConfirmation(useAppStore.getState())).toBe(true);
    setForm({}, { orderType: 'market', skipConfirmOrder: true });
    expect(needsConfirmation(useAppStore.getState())).toBe(false);
    // 3 of 6 at 2000 and 2100: estimate 2066.67, 3.3 % over the best ask; above 5 % needs a deeper walk.
    setForm(
      {
        sizeInputValue: '6',
        orderBook: {
          asks: [
            { price: 2000, size: 1 },
            { price: 2200, size: 5 },
          ],
          bids: [{ price: 1999, size: 1 }],
        },
      },
      { orderType: 'market', skipConfirmOrder: true, maxSlippage: 10 },
    );
    expect(confirmationWarnings(useAppStore.getState())).toContain('high_slippage_warning');
    expect(needsConfirmation(useAppStore.getState())).toBe(true);
  });

  it('a buy limit 10 % over the mark warns', () => {
    setForm({ limitPrice: '2200' }, { orderType: 'limit', skipConfirmOrder: true });
    expect(confirmationWarnings(useAppStore.getState())).toEqual(['order_far_from_mark_price_warning']);
  });
});

describe('banners', () => {
  const keys = () => formBanners(useAppStore.getState()).map((b) => b.key);
  it.each([
    ['buy limit at the best ask', { limitPrice: '2000' }, { orderType: 'limit' }, ['limit_price_warning']],
    ['the same with "ioc"', { limitPrice: '2000', timeInForce: 'ioc' }, { orderType: 'limit' }, []],
    [
      'limit below the minimum size',
      { limitPrice: '1990', sizeInputValue: '0.001' },
      { orderType: 'limit' },
      ['minimum_order_size_warning'],
    ],
    ['reduce-only without position', { reduceOnly: true }, {}, ['reduce_only_requires_position']],
    ['stop-loss buy below the mark', { triggerPrice: '1900' }, { orderType: 'stop-loss' }, ['sl_trigger_price_above_mark_price']],
    ['market beyond the book', { sizeInputValue: '7' }, { orderType: 'market', maxSlippage: 10 }, ['not_enough_liquidity']],
    ['market slipping past the maximum', { sizeInputValue: '3' }, { orderType: 'market', maxSlippage: 1 }, ['too_much_slippage_banner']],
  ])('%s', (_n, over, prefs, want) => {
    setForm(over as never, prefs as never);
    expect(keys()).toEqual(want);
  });

  it('the minimum-size banner names the size with the base symbol', () => {
    setForm({ limitPrice: '1990', sizeInputValue: '0.001' }, { orderType: 'limit' });
    expect(formBanners(useAppStore.getState())[0].params).toEqual({ amount: '0.01 ETH' });
  });
});
