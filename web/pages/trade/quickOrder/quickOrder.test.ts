// A quick order is the order form's order with the bar's values: same checks, same request shape.
import { afterEach, describe, expect, test } from 'vitest';
import { useAppStore } from '../../../core/store/appStore';
import type { PlaceButtonEnv } from '../../order-entry/checks/placeButtonState';
import { resetStore, setForm } from '../../order-entry/placement/testFixture';
import { applyPickedPrice } from './pickPrice';
import { pickSide, quickBlock, quickLacksLiquidity, quickRequest, type QuickInputs } from './quickOrder';

afterEach(resetStore);
const ready: PlaceButtonEnv = { accountReady: true, isPublicPool: false, poolFrozen: false };
const q = (over: Partial<QuickInputs> = {}): QuickInputs => ({
  kind: 'market',
  side: 'buy',
  pinned: 'base',
  sizeText: '0.5',
  limitPrice: '',
  ...over,
});
const state = () => useAppStore.getState();

describe('quick order', () => {
  test('the request: market at the best ask with ioc, limit good for 28 days, no take-profit or stop-loss, "Quick Order"', () => {
    // The form itself holds something else entirely; the bar never reads or writes it.
    setForm(
      { sizeInputValue: '9', limitPrice: '1500', stopLoss: { input: 'price', value: '1800', isLimit: false, limitPrice: '' } },
      { orderType: 'stop-loss' },
    );
    const market = quickRequest(state(), q());
    expect(market).toMatchObject({
      orderType: 'market',
      isShort: false,
      baseAmount: '0.5',
      estPrice: 2000,
      timeInForce: 'ioc',
      limitPrice: '',
      triggerPrice: '',
      slippage: 0,
      twapOrderPrice: 0,
      entryPoint: 'Quick Order',
      markPrice: 2000,
    });
    expect(market?.stopLossInfo).toEqual({ triggerPrice: '', amount: '', percentage: '', limitPrice: null });
    const limit = quickRequest(state(), q({ kind: 'limit', side: 'sell', limitPrice: '2050.00' }));
    expect(limit).toMatchObject({
      orderType: 'limit',
      isShort: true,
      estPrice: 1999,
      limitPrice: '2050.00',
      timeInForce: 'gtd',
      timeInForceValue: '28',
      timeInForceUnit: 'd',
      postOnly: false,
      reduceOnly: false,
    });
    expect(state().sizeInputValue).toBe('9');
  });

  test.each([
    ['a size of 0 stops both sides', q({ sizeText: '' }), 'enter_amount'],
    ['a size of 0 stops the limit bar', q({ kind: 'limit', sizeText: '0', limitPrice: '1990' }), 'enter_amount'],
    ['more than the margin allows', q({ kind: 'limit', sizeText: '5000', limitPrice: '1990' }), 'not_enough_margin'],
    ['below the minimum size of a limit', q({ kind: 'limit', sizeText: '0.001', limitPrice: '1990' }), 'minimum_order_size_warning'],
    ['a good order', q(), null],
  ])('%s', (_, inputs, key) => {
    setForm();
    expect(quickBlock(state(), inputs, ready)?.key ?? null).toBe(key);
  });

  test('a market buy larger than the asks only lacks liquidity: it stays allowed', () => {
    setForm();
    expect([
      quickBlock(state(), q({ sizeText: '8' }), ready),
      quickLacksLiquidity(state(), q({ sizeText: '8' })),
      quickLacksLiquidity(state(), q()),
    ]).toEqual([null, true, false]);
  });

  test('a pick below the mid buys, above it sells; a market order type becomes limit and keeps its direction', () => {
    setForm({}, { orderType: 'market' });
    expect([pickSide(state(), 1990), pickSide(state(), 2010)]).toEqual(['buy', 'sell']);
    const direction = state().preferences.orderDirection;
    applyPickedPrice(2010.123, 2);
    expect([state().preferences.orderType, state().preferences.orderDirection, state().limitPrice]).toEqual([
      'limit',
      direction,
      '2010.12',
    ]);
    // Already limit: the direction follows the side of the mid.
    applyPickedPrice(2010, 2);
    expect(state().preferences.orderDirection).not.toBe(direction);
  });
});
