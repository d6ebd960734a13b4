import { describe, expect, it } from 'vitest';
import {
  buildModifyRequest,
  checkModifyOrder,
  modifyFormKind,
  quoteFromSize,
  sizeFromQuote,
  type ModifiableOrder,
  type ModifyContext,
  type ModifyInputs,
} from './modifyOrderForm';

const market = {
  market_id: 1,
  size_decimals: 2,
  price_decimals: 2,
  min_base_amount: 0.01,
  min_quote_amount: 10,
  order_quote_limit: 1_000_000,
};
const order = (over: Partial<ModifiableOrder> = {}): ModifiableOrder => ({
  order_id: '9',
  market_index: 1,
  type: 'limit',
  is_ask: false,
  reduce_only: false,
  initial_base_amount: 1,
  price: 100,
  trigger_price: 0,
  trigger_status: 'na',
  ...over,
});
const inputs = (over: Partial<ModifyInputs> = {}): ModifyInputs => ({
  kind: 'limit',
  order: order(),
  market,
  size: '1',
  limitPrice: '100',
  triggerPrice: '',
  maxSlTpSlippage: 1,
  ...over,
});
const ctx = (over: Partial<ModifyContext> = {}): ModifyContext => ({
  markPrice: 100,
  isPerp: true,
  initialMarginFraction: 1000,
  availableMargin: 1000,
  ...over,
});

describe('modify order: what is sent', () => {
  it('limit: new price and size, trigger 0', () => {
    expect(buildModifyRequest(inputs({ size: '1.5', limitPrice: '101.25' }))).toEqual({
      marketId: 1,
      orderId: '9',
      baseAmount: 150,
      price: 10125,
      triggerPrice: 0,
    });
  });
  it('position-tied stop-loss (sells): size 0, trigger and its slippage-bounded price', () => {
    const tied = order({ type: 'stop-loss', is_ask: true, initial_base_amount: 0, trigger_status: 'mark-price', trigger_price: 95 });
    expect(buildModifyRequest(inputs({ kind: 'stopMarket', order: tied, size: '', triggerPrice: '94' }))).toMatchObject({
      baseAmount: 0,
      price: 9306,
      triggerPrice: 9400,
    });
  });
  it('buying take-profit-market prices above the trigger', () => {
    const tp = order({ type: 'take-profit', is_ask: false, trigger_status: 'mark-price' });
    expect(buildModifyRequest(inputs({ kind: 'tpMarket', order: tp, triggerPrice: '90' })).price).toBe(9090);
  });
  it('stop-limit whose trigger has fired sends trigger 0', () => {
    const sl = order({ type: 'stop-loss-limit', trigger_status: 'na', trigger_price: 95 });
    expect(buildModifyRequest(inputs({ kind: 'stopLimit', order: sl, triggerPrice: '95' })).triggerPrice).toBe(0);
    expect(
      buildModifyRequest(inputs({ kind: 'stopLimit', order: { ...sl, trigger_status: 'mark-price' }, triggerPrice: '95' })).triggerPrice,
    ).toBe(9500);
  });
  it('form per type; market and twap have none', () => {
    expect(['limit', 'stop-loss-limit', 'stop-loss', 'take-profit-limit', 'take-profit', 'market', 'twap'].map(modifyFormKind)).toEqual([
      'limit',
      'stopLimit',
      'stopMarket',
      'tpLimit',
      'tpMarket',
      null,
      null,
    ]);
  });
  it('quote mode: a new price keeps the quote and recomputes the size', () => {
    expect(quoteFromSize('2', 100, 2)).toBe('200.00');
    expect(sizeFromQuote('200.00', 125, 2)).toBe('1.60');
  });
});

describe('modify order: checks', () => {
  it.each([
    [
      'reduce-only of 1 against position 3 may grow to 3',
      { order: order({ reduce_only: true }), size: '3' },
      { position: { position: 3 } },
      null,
    ],
    [
      'reduce-only at 3.5 is too large',
      { order: order({ reduce_only: true }), size: '3.5' },
      { position: { position: 3 } },
      'reduce_only_too_large',
    ],
    ['extra margin beyond what is available', { size: '200' }, { availableMargin: 100 }, 'not_enough_margin'],
    ['below the minimum value', { size: '0.05' }, {}, 'minimum_order_size_warning'],
    ['price 0', { limitPrice: '' }, {}, 'enter_limit_price'],
    ['far from mark', {}, { farFromMark: true }, 'modify_order_far_from_mark_price_warning'],
    [
      'sell stop-loss tied to a resting limit parent at 100, trigger 101',
      {
        kind: 'stopLimit',
        order: order({ type: 'stop-loss-limit', is_ask: true, trigger_status: 'parent-order', reduce_only: true }),
        limitPrice: '100',
        triggerPrice: '101',
      },
      { parent: { type: 'limit', status: 'open', price: 100 } },
      'stop_price_below_limit_price',
    ],
    [
      'buy take-profit without parent above the mark',
      {
        kind: 'tpMarket',
        order: order({ type: 'take-profit', trigger_status: 'mark-price', initial_base_amount: 0 }),
        triggerPrice: '101',
      },
      {},
      'tp_trigger_price_below_mark_price',
    ],
    [
      'stop-market without a size',
      { kind: 'stopMarket', order: order({ type: 'stop-loss', trigger_status: 'mark-price' }), size: '', triggerPrice: '99' },
      {},
      'enter_amount',
    ],
    [
      'stop-market sized 0',
      { kind: 'stopMarket', order: order({ type: 'stop-loss', trigger_status: 'mark-price' }), size: '0.00', triggerPrice: '99' },
      {},
      'enter_amount',
    ],
    [
      'take-profit-market sized 0',
      {
        kind: 'tpMarket',
        order: order({ type: 'take-profit', trigger_status: 'mark-price', is_ask: true }),
        size: '0',
        triggerPrice: '101',
      },
      {},
      'enter_amount',
    ],
  ] as [string, Partial<ModifyInputs>, Partial<ModifyContext>, string | null][])('%s', (_, i, c, key) => {
    expect(checkModifyOrder(inputs(i), ctx(c)).blocking).toBe(key);
  });

  it.each([
    [
      'spot sell beyond the base balance',
      { order: order({ is_ask: true }), size: '3' },
      { unified: false, baseAvailable: 1.5, quoteAvailable: 0 },
      'insufficient_balance',
    ],
    [
      'spot sell within the base balance',
      { order: order({ is_ask: true }), size: '2' },
      { unified: false, baseAvailable: 1.5, quoteAvailable: 0 },
      null,
    ],
    ['spot buy beyond the quote balance', { size: '2' }, { unified: false, baseAvailable: 0, quoteAvailable: 50 }, 'insufficient_balance'],
    ['unified spot buy checks margin', { size: '2' }, { unified: true, baseAvailable: 0, quoteAvailable: 1e9 }, 'not_enough_margin'],
  ] as [string, Partial<ModifyInputs>, NonNullable<ModifyContext['spot']>, string | null][])('%s', (_, i, spot, key) => {
    expect(checkModifyOrder(inputs(i), ctx({ isPerp: false, spot, availableMargin: 50 })).blocking).toBe(key);
  });

  it('a stop-loss past the liquidation price only warns', () => {
    const sl = order({ type: 'stop-loss', is_ask: true, trigger_status: 'mark-price', initial_base_amount: 0, reduce_only: true });
    const v = checkModifyOrder(inputs({ kind: 'stopMarket', order: sl, triggerPrice: '70' }), ctx({ liquidationPrice: 80 }));
    expect(v).toMatchObject({ blocking: null, banners: ['sl_trigger_price_below_liq_price'], buttonText: null });
  });
});
