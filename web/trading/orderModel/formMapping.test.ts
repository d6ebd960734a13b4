import { GroupingType, OrderKind, OrderType, TimeInForce } from './enums';
import {
  chainOrderTypeToKind,
  clampTimeInForceValue,
  getChainOrderType,
  getGroupingType,
  getOrderExpiry,
  getOrderPrice,
  getTimeInForce,
  computeGoodTillTime,
} from './formMapping';
import { buildOrderGroup, type OrderFormValues } from './orderRequest';

const NOW = 1_700_000_000_000;
const DAY = 86_400_000;

describe('kind to chain type', () => {
  it('maps every kind and back, scale riding as a limit', () => {
    expect(Object.values(OrderKind).map(getChainOrderType)).toEqual([1, 0, 2, 3, 4, 5, 6, 0]);
    expect(chainOrderTypeToKind(OrderType.OrderTypeLimit)).toBe(OrderKind.Limit);
    expect(chainOrderTypeToKind(OrderType.OrderTypeTWAP)).toBe(OrderKind.Twap);
    expect(getGroupingType('OTOCO')).toBe(GroupingType.GroupingTypeOtoco);
  });
});

describe('time in force and expiry', () => {
  it.each([
    [OrderKind.Market, 'gtd', true, TimeInForce.OrderImmediateOrCancel, 0],
    [OrderKind.Limit, 'ioc', true, TimeInForce.OrderImmediateOrCancel, 0],
    [OrderKind.Limit, 'gtd', true, TimeInForce.OrderPostOnly, NOW + 7 * 3_600_000],
    [OrderKind.Limit, 'gtd', false, TimeInForce.OrderGoodTillTime, NOW + 7 * 3_600_000],
    [OrderKind.Scale, 'gtd', false, TimeInForce.OrderGoodTillTime, NOW + 7 * 3_600_000],
    [OrderKind.StopLoss, 'gtd', true, TimeInForce.OrderImmediateOrCancel, NOW + 28 * DAY],
    [OrderKind.Twap, 'ioc', false, TimeInForce.OrderGoodTillTime, NOW + 1_810_000],
  ] as const)('%s with %s (post-only %s)', (kind, choice, postOnly, tif, expiry) => {
    expect(getTimeInForce(kind, choice, postOnly)).toBe(tif);
    expect(getOrderExpiry(kind, choice, '7', 'h', '30', '', NOW)).toBe(expiry);
  });

  it('gives an empty good-till value now + 0', () => {
    expect(getOrderExpiry(OrderKind.Limit, 'gtd', '', 'd', '', '', NOW)).toBe(NOW);
  });

  it('gives attached orders 28 days after a market or ioc parent, else the parent good-till', () => {
    expect(computeGoodTillTime(OrderKind.Market, 'gtd', '1', 'h', NOW)).toBe(NOW + 28 * DAY);
    expect(computeGoodTillTime(OrderKind.Limit, 'ioc', '1', 'h', NOW)).toBe(NOW + 28 * DAY);
    expect(computeGoodTillTime(OrderKind.Limit, 'gtd', '1', 'h', NOW)).toBe(NOW + 3_600_000);
  });

  it.each([
    ['100', 'd', '28'],
    ['28', 'h', '28'],
    ['12.7', 'h', '12'],
    ['abc', 'd', ''],
    ['', 'd', ''],
    ['9999999', 's', '2419200'],
  ] as const)('clamps %s %s to %s', (text, unit, out) => {
    expect(clampTimeInForceValue(text, unit)).toBe(out);
  });
});

describe('order price', () => {
  it('picks the price of the kind', () => {
    expect(getOrderPrice(OrderKind.Limit, 1, 2, 3, 4)).toBe(1);
    expect(getOrderPrice(OrderKind.Market, 1, 2, 3, 4)).toBe(2);
    expect(getOrderPrice(OrderKind.Twap, 1, 2, 3, 4)).toBe(3);
    expect(getOrderPrice(OrderKind.TakeProfit, 1, 2, 3, 4)).toBe(4);
    expect(getOrderPrice(OrderKind.Scale, 1, 2, 3, 4)).toBe(0);
  });
});

describe('order requests', () => {
  const market = { market_id: 0, size_decimals: 4, price_decimals: 2 };
  const form = (over: Partial<OrderFormValues>): OrderFormValues => ({
    kind: OrderKind.Market,
    isAsk: false,
    reduceOnly: false,
    postOnly: false,
    baseAmount: '1.5',
    limitPrice: '',
    triggerPrice: '',
    marketOrderPrice: 100.75,
    twapPrice: 200,
    timeInForce: 'gtd',
    timeInForceValue: '28',
    timeInForceUnit: 'd',
    runtimeMinutes: '30',
    runtimeHours: '',
    maxSlTpSlippage: 1,
    ...over,
  });

  it('sends a market order as IOC with no expiry at the bounded price', () => {
    const [order] = buildOrderGroup(market, 7, form({}), null, null, NOW).orders;
    expect(order).toMatchObject({
      accountIndex: 7,
      baseAmount: 15000,
      price: 10075,
      orderType: 1,
      timeInForce: 0,
      orderExpiry: 0,
      triggerPrice: 0,
    });
  });

  it('prices a stop-loss market order from its trigger and the slippage', () => {
    const sell = buildOrderGroup(market, 7, form({ kind: OrderKind.StopLoss, isAsk: true, triggerPrice: '100' }), null, null, NOW);
    expect(sell.orders[0]).toMatchObject({ price: 9900, triggerPrice: 10000, orderType: 2 });
    const buy = buildOrderGroup(market, 7, form({ kind: OrderKind.StopLoss, triggerPrice: '100' }), null, null, NOW);
    expect(buy.orders[0].price).toBe(10100);
  });

  it('never sends a price below one unit (a TWAP sell)', () => {
    const { orders } = buildOrderGroup(market, 7, form({ kind: OrderKind.Twap, isAsk: true, twapPrice: 0 }), null, null, NOW);
    expect(orders[0].price).toBe(1);
  });

  it('groups take-profit and stop-loss children as OTOCO, one child as OTO', () => {
    const both = buildOrderGroup(
      market,
      7,
      form({}),
      { triggerPrice: '110', limitPrice: null },
      { triggerPrice: '90', limitPrice: '89' },
      NOW,
    );
    expect(both.grouping).toBe('OTOCO');
    expect(both.orders[1]).toMatchObject({
      isAsk: 1,
      reduceOnly: 1,
      baseAmount: 0,
      orderType: 4,
      price: 10890,
      orderExpiry: NOW + 28 * DAY,
    });
    expect(both.orders[2]).toMatchObject({ orderType: 3, price: 8900, triggerPrice: 9000, timeInForce: 1 });
    expect(buildOrderGroup(market, 7, form({}), null, { triggerPrice: '90', limitPrice: '' }, NOW).grouping).toBe('OTO');
  });

  // An emptied field must never turn into the smallest tick or a size of 0.
  it.each([
    ['emptied size', { baseAmount: '' }, 'size'],
    ['size 0', { baseAmount: '0' }, 'size'],
    ['size below one unit', { baseAmount: '0.00001' }, 'size'],
    ['limit with an emptied price', { kind: OrderKind.Limit, limitPrice: '' }, 'price'],
    ['limit at 0', { kind: OrderKind.Limit, limitPrice: '0' }, 'price'],
    ['reduce-only limit sell with no price', { kind: OrderKind.Limit, isAsk: true, reduceOnly: true, limitPrice: '' }, 'price'],
    ['market order with no book bound', { marketOrderPrice: 0 }, 'price'],
    ['stop-limit with no limit price', { kind: OrderKind.StopLossLimit, triggerPrice: '100', limitPrice: '' }, 'price'],
    ['stop-market with no trigger', { kind: OrderKind.StopLoss, isAsk: true, triggerPrice: '' }, 'price'],
  ] as [string, Partial<OrderFormValues>, string][])('refuses to build: %s', (_n, over, field) => {
    expect(() => buildOrderGroup(market, 7, form(over), null, null, NOW)).toThrow(
      expect.objectContaining({ name: 'MissingOrderValueError', field }),
    );
  });

  it('refuses a price beyond the signer bound', () => {
    expect(() => buildOrderGroup(market, 7, form({ kind: OrderKind.Limit, limitPrice: '42949672.96' }), null, null, NOW)).toThrow(
      RangeError,
    );
  });
});
