import {
  buildRepeatedForm,
  compareNumbersNullsLast,
  compareStringsNullsLast,
  computeTwapProgress,
  describeTradeForAccount,
  filterUserTrades,
  getNextTradesCursor,
  getOrderAveragePrice,
  getOrderDisplaySize,
  getOrderResultStatus,
  getOrderStatusKey,
  getOrderStatusText,
  getOrderTypeKey,
  getOrderTypeText,
  getTradeSideKey,
  getTriggerStatusText,
  nextThirtySecondTick,
  type OrderRecord,
  type TradeRecord,
} from './index';

const order = (over: Partial<OrderRecord>): OrderRecord => ({
  type: 'limit',
  status: 'open',
  is_ask: false,
  price: 100,
  trigger_price: 0,
  initial_base_amount: 1,
  remaining_base_amount: 1,
  filled_base_amount: 0,
  filled_quote_amount: 0,
  order_expiry: 0,
  created_at: 0,
  reduce_only: false,
  ...over,
});

describe('order status', () => {
  it.each([
    ['canceled', 'limit', 0.5, 'partially_filled', 'success'],
    ['canceled-oco', 'limit', 0, 'canceled', 'fail'],
    ['canceled-expired', 'limit', 0, 'expired', 'fail'],
    ['filled', 'market', 1, 'filled', 'success'],
    ['pending', 'take-profit', 0, 'open', 'success'],
    ['pending', 'limit', 0, 'pending', 'pending'],
    ['in-progress', 'limit', 0, '', 'pending'],
  ])('%s %s filled %s', (status, type, filled, key, result) => {
    expect(getOrderStatusKey(order({ status, type, filled_base_amount: filled }))).toBe(key);
    expect(getOrderResultStatus({ orderType: type, status, filledBaseAmount: filled })).toBe(result);
  });

  it('explains liquidity cancels of IOC limit orders by side', () => {
    const ioc = { status: 'canceled-not-enough-liquidity', time_in_force: 'immediate-or-cancel' };
    expect(getOrderStatusText(order({ ...ioc, is_ask: false }))).toBe('order_status_canceled_not_enough_liquidity_ioc_bid_description');
    expect(getOrderStatusText(order({ ...ioc, is_ask: true }))).toBe('order_status_canceled_not_enough_liquidity_ioc_ask_description');
    expect(getOrderStatusText(order({ ...ioc, time_in_force: 'good-till-time' }))).toBe(
      'order_status_canceled_not_enough_liquidity_description',
    );
    expect(getOrderStatusText(order({ status: 'filled' }))).toBeNull();
  });
});

describe('order texts', () => {
  it('keys the REST types, placeable ones only for the form', () => {
    expect(['stop-loss', 'take-profit-limit', 'twap-sub', 'liquidation', 'weird'].map(getOrderTypeKey)).toEqual([
      'sl_market',
      'tp_limit',
      'twap_sub',
      'liquidation',
      'market',
    ]);
    expect(getOrderTypeText('twap-sub')).toBe('');
    expect(getTradeSideKey({ isShort: true, isSpot: false, isClosing: true, isChangingSide: true })).toBe('change_short');
    expect(getTradeSideKey({ isShort: false, isSpot: false, isClosing: true })).toBe('close_short');
  });

  it('describes triggers by kind and side', () => {
    const t = (key: string, o?: Record<string, unknown>) => (o ? `${key}:${o.triggerPrice}` : key);
    expect(getTriggerStatusText('pending', 'stop-loss', true, 95.5, { price_decimals: 2 }, t)).toBe('price_below_trigger_price:95.50');
    expect(getTriggerStatusText('pending', 'take-profit', true, 95.5, { price_decimals: 2 }, t)).toBe('price_above_trigger_price:95.50');
    expect(getTriggerStatusText('open', 'stop-loss-limit', true, 95.5, { price_decimals: 2 }, t)).toBe('triggered');
    expect(getTriggerStatusText('open', 'limit', true, 95.5, { price_decimals: 2 }, t)).toBe('-');
  });
});

describe('order figures', () => {
  it('shows the price an order is judged by', () => {
    expect(getOrderAveragePrice(order({ type: 'market' }))).toBeNull();
    expect(getOrderAveragePrice(order({ type: 'twap' }))).toBeNull();
    expect(getOrderAveragePrice(order({ type: 'twap', filled_base_amount: 2, filled_quote_amount: 210 }))).toBe(105);
    expect(getOrderAveragePrice(order({ type: 'stop-loss', trigger_price: 90 }))).toBe(90);
  });

  it('sizes position-tied orders by the position, else the parent', () => {
    expect(getOrderDisplaySize(order({ initial_base_amount: 0, trigger_status: 'mark-price' }), { position: 3 })).toBe(3);
    expect(
      getOrderDisplaySize(order({ initial_base_amount: 0, trigger_status: 'parent-order' }), null, order({ initial_base_amount: 7 })),
    ).toBe(7);
  });

  it('counts TWAP slots, sub-orders and fills', () => {
    const twap = order({ type: 'twap', created_at: 1000, order_expiry: 1_300_000, initial_base_amount: 10, filled_base_amount: 5.5 });
    expect(computeTwapProgress(twap, 0)).toEqual({ orderCount: 10, filledOrderCount: 5, remainingOrderCount: 5 });
    expect(computeTwapProgress({ ...twap, initial_base_amount: 100 }, 0).orderCount).toBe(11);
    // 0.3 / 3 sub-orders of 0.1: 0.3 filled is all three, not 2.9999
    expect(computeTwapProgress({ ...twap, initial_base_amount: 0.3, filled_base_amount: 0.3 }, 1)).toMatchObject({
      orderCount: 3,
      filledOrderCount: 3,
    });
  });

  it('steps to the next thirty-second slot', () => {
    expect(nextThirtySecondTick(100_000, 50_000)).toBe(100_000);
    expect(nextThirtySecondTick(0, 45_000)).toBe(60_000);
  });
});

describe('trades seen by the account', () => {
  const trade = (over: Partial<TradeRecord>): TradeRecord => ({
    trade_id: 1,
    type: 'trade',
    size: 3,
    price: 110,
    usd_amount: 330,
    ask_account_id: 5,
    bid_account_id: 9,
    is_maker_ask: false,
    timestamp: 1_760_000_000_000,
    taker_fee: 0,
    maker_fee: 0,
    integrator_taker_fee: 0,
    integrator_maker_fee: 0,
    ...over,
  });

  it('closes and flips a long sold past its size', () => {
    const t = trade({ taker_position_size_before: 2, taker_entry_quote_before: 200, taker_initial_margin_fraction_before: 1000 });
    expect(describeTradeForAccount(t, 5)).toMatchObject({
      isAsk: true,
      isMaker: false,
      isClosing: true,
      isChangingSide: true,
      closedSize: 2,
      closedPnl: 20,
      avgEntryPrice: 100,
      closedPnlGainLoss: 1,
    });
  });

  it('prices a deleverage at its USD amount over its size', () => {
    const t = trade({ type: 'deleverage', size: 2, usd_amount: 100, taker_position_size_before: 2, taker_entry_quote_before: 200 });
    expect(describeTradeForAccount(t, 5).closedPnl).toBe(-100);
  });

  it('gives only the side for legacy trades', () => {
    expect(
      describeTradeForAccount(trade({ timestamp: 1_700_000_000_000, taker_position_size_before: 2, taker_entry_quote_before: 200 }), 5),
    ).toMatchObject({ isAsk: true, isClosing: null, closedPnl: null });
  });

  it('uses the average entry for spot sells from its cut-off on', () => {
    const late = trade({ timestamp: 1_771_939_440_000, size: 2, price: 110 });
    expect(describeTradeForAccount(late, 5, { isSpot: true, spotAvgEntryPrice: 100 })).toMatchObject({
      closedPnl: 20,
      avgEntryPrice: 100,
      closedPnlGainLoss: 0.1,
    });
    expect(
      describeTradeForAccount({ ...late, timestamp: 1_760_000_000_000 }, 5, { isSpot: true, spotAvgEntryPrice: 100 }).closedPnl,
    ).toBeNull();
    expect(describeTradeForAccount(late, 5, { isSpot: true, closedPnlOverride: 7 }).closedPnl).toBe(7);
  });
});

describe('lists', () => {
  it('sorts numbers and texts with missing values last either way', () => {
    expect([3, null, 1, Number.NaN].sort((a, b) => compareNumbersNullsLast(a, b))).toEqual([1, 3, null, Number.NaN]);
    expect([3, null, 1].sort((a, b) => compareNumbersNullsLast(a, b, true))).toEqual([3, 1, null]);
    expect(['b', null, 'Á', 'c'].sort((a, b) => compareStringsNullsLast(a, b))).toEqual(['Á', 'b', 'c', null]);
    expect(['b', null, 'a'].sort((a, b) => compareStringsNullsLast(a, b, true))).toEqual(['b', 'a', null]);
  });

  it('filters trades by side, role, type and market type', () => {
    const t1 = { trade_id: 1, type: 'trade', ask_account_id: 5, bid_account_id: 9, is_maker_ask: true } as TradeRecord;
    const t2 = { trade_id: 2, type: 'liquidation', ask_account_id: 9, bid_account_id: 5, is_maker_ask: true } as TradeRecord;
    const userTrades = { 0: [t1], 2048: [t2] };
    const base = { userTrades, accountIndex: 5, markets: { 0: { market_type: 'perp' }, 2048: { market_type: 'spot' } } };
    expect(filterUserTrades({ ...base, selectedSide: 'asks' })).toEqual([t1]);
    expect(filterUserTrades({ ...base, selectedRole: 'taker' })).toEqual([t2]);
    expect(filterUserTrades({ ...base, selectedTradeType: 'liquidation' })).toEqual([t2]);
    expect(filterUserTrades({ ...base, selectedMarketType: 'spot' })).toEqual([t2]);
    expect(filterUserTrades({ ...base, selectedMarketId: 0 })).toEqual([t1]);
  });

  it('skips the account order that ends an aggregated page', () => {
    const trades = [{ ask_account_id: 1, bid_account_id: 5, ask_id_str: 'a', bid_id_str: 'b' } as TradeRecord];
    expect(getNextTradesCursor({ trades, next_cursor: 'c' }, 1, 5)).toEqual({ cursor: 'c', skip_bid_order_id: 'b' });
    expect(getNextTradesCursor({ trades }, 1, 5)).toBeUndefined();
  });
});

describe('repeat order', () => {
  const market = { size_decimals: 0, price_decimals: 2 };
  it.each([
    [121, '1', '0'],
    [3000, '24', ''],
    [11, '', '5'],
  ])('a TWAP of %i sub-orders runs %s h %s min', (count, hours, minutes) => {
    const twap = order({ type: 'twap', created_at: 0, order_expiry: (count - 1) * 30_000, initial_base_amount: count });
    expect(buildRepeatedForm({ order: twap, market, baseAmount: count })).toMatchObject({ runtimeHours: hours, runtimeMinutes: minutes });
  });

  it('fills prices by kind and refuses exchange-only types', () => {
    expect(
      buildRepeatedForm({ order: order({ type: 'stop-loss-limit', price: 95, trigger_price: 96, is_ask: true }), market, baseAmount: 2 }),
    ).toMatchObject({
      kind: 'stop-loss-limit',
      limitPrice: '95.00',
      triggerPrice: '96.00',
      sizeInputValue: '2',
      direction: 0,
    });
    expect(buildRepeatedForm({ order: order({ type: 'liquidation' }), market, baseAmount: 1 })).toBeNull();
  });
});
