import { describe, expect, it, vi } from 'vitest';
import { GroupingType, OrderType, TimeInForce } from '../../../../trading/orderModel/enums';
import { applySlTpChanges, judgeOutcomes } from './applySlTpChanges';
import { buildSlTpOrder, SL_TP_EXPIRY_MS } from './buildSlTpOrder';
import { batchOrderId, groupedOrderIds } from './eventIds';
import { planSlTpOperations } from './planSlTpOperations';
import { getSlTpErrorKey, getSlTpErrorText } from './slTpErrorText';
import { validateSlTpTrigger, type SlTpTriggerInput } from './validateSlTpTrigger';

const market = { market_id: 1, price_decimals: 2 };
const now = 1_700_000_000_000;
const order = (over: Partial<Parameters<typeof buildSlTpOrder>[0]> = {}) =>
  buildSlTpOrder({
    accountIndex: 7,
    market,
    position: { sign: 1 },
    isSL: true,
    isLimit: false,
    triggerPrice: '95',
    limitPrice: null,
    maxSlTpSlippage: 1,
    now,
    ...over,
  });

describe('validateSlTpTrigger', () => {
  const base: SlTpTriggerInput = {
    trigger: '',
    isSL: true,
    isShort: false,
    markPrice: 100,
    liquidationPrice: 80,
    priceDecimals: 2,
    isLimit: false,
    limitPrice: '',
  };
  const flags = (over: Partial<SlTpTriggerInput>) => validateSlTpTrigger({ ...base, ...over });

  it.each([
    // [case, input, expected flags that must be true]
    ['long SL at mark blocks', { trigger: '100' }, ['triggerPriceInvalid', 'isBlocking']],
    ['long SL below mark passes', { trigger: '99' }, []],
    ['long SL at liquidation only warns', { trigger: '80' }, ['beyondLiquidation']],
    ['short SL at mark blocks', { isShort: true, trigger: '100', liquidationPrice: 120 }, ['triggerPriceInvalid', 'isBlocking']],
    ['short SL at liquidation warns', { isShort: true, trigger: '120', liquidationPrice: 120 }, ['beyondLiquidation']],
    ['long TP at mark blocks', { isSL: false, trigger: '100' }, ['triggerPriceInvalid', 'isBlocking']],
    ['short TP above mark blocks', { isSL: false, isShort: true, trigger: '101' }, ['triggerPriceInvalid', 'isBlocking']],
    ['TP never warns about liquidation', { isSL: false, trigger: '70' }, ['triggerPriceInvalid', 'isBlocking']],
    ['zero on a long SL: below zero and beyond liquidation', { trigger: '0' }, ['belowZero', 'beyondLiquidation', 'isBlocking']],
    ['scaled above u32 max', { isSL: false, trigger: '42949673', markPrice: 1 }, ['tooHigh', 'isBlocking']],
    ['limit child without price', { trigger: '99', isLimit: true }, ['limitPriceMissing']],
    ['no liquidation price, no warning', { trigger: '10', liquidationPrice: null }, []],
    ['empty trigger checks nothing', { trigger: '' }, []],
  ])('%s', (_, over, expected) => {
    const v = flags(over);
    const on = Object.entries(v)
      .filter(([, x]) => x)
      .map(([k]) => k)
      .sort();
    expect(on).toEqual([...(expected as string[])].sort());
  });
});

describe('getSlTpErrorText', () => {
  const t = (key: string, v?: Record<string, unknown>) => `${key}|${v?.price ?? ''}`;
  const v = (over: SlTpTriggerInput) => validateSlTpTrigger(over);
  const input: SlTpTriggerInput = {
    trigger: '75',
    isSL: true,
    isShort: false,
    markPrice: 100,
    liquidationPrice: 80,
    priceDecimals: 2,
    isLimit: false,
    limitPrice: '',
  };

  it('long SL below liquidation: non-blocking message with the price', () => {
    expect(getSlTpErrorText(v(input), true, false, 80, t)).toEqual({ message: 'sl_price_below_liq_price|$80.00', blocking: false });
  });
  it('liquidation message wins even when the trigger is blocking', () => {
    const validation = v({ ...input, trigger: '-1' });
    expect(getSlTpErrorKey(validation, true, false)?.key).toBe('sl_price_below_liq_price');
    expect(validation.isBlocking).toBe(true);
  });
  it('short TP above mark blocks with the below-mark text', () => {
    expect(getSlTpErrorKey(v({ ...input, isSL: false, isShort: true, trigger: '105' }), false, true)).toEqual({
      key: 'tp_trigger_price_below_mark_price',
      blocking: true,
    });
  });
  it('a valid trigger gives nothing', () => {
    expect(getSlTpErrorText(v({ ...input, trigger: '90' }), true, false, 80, t)).toBeNull();
  });
});

describe('buildSlTpOrder', () => {
  it('long market SL: sells reduce-only at trigger less slippage, IOC, 28 days', () => {
    expect(order()).toMatchObject({
      accountIndex: 7,
      orderBookIndex: 1,
      baseAmount: 0,
      price: 9405,
      triggerPrice: 9500,
      isAsk: 1,
      reduceOnly: 1,
      orderType: OrderType.OrderTypeStopLoss,
      timeInForce: TimeInForce.OrderImmediateOrCancel,
      orderExpiry: now + SL_TP_EXPIRY_MS,
    });
  });
  it('short limit TP: buys at the given limit price, good-till-time', () => {
    expect(
      order({ position: { sign: -1 }, isSL: false, isLimit: true, triggerPrice: '90', limitPrice: '90.50', baseAmount: 300 }),
    ).toMatchObject({
      price: 9050,
      triggerPrice: 9000,
      isAsk: 0,
      baseAmount: 300,
      orderType: OrderType.OrderTypeTakeProfitLimit,
      timeInForce: TimeInForce.OrderGoodTillTime,
    });
  });
  it('short market TP prices above the trigger', () => {
    expect(order({ position: { sign: -1 }, isSL: false, triggerPrice: '90' }).price).toBe(9090);
  });
});

describe('planSlTpOperations', () => {
  const tied = { order_id: '55', type: 'stop-loss', price: 94.05, trigger_price: 95 };
  it.each([
    ['same kind, same prices: nothing', order(), tied, []],
    ['same kind, new trigger: one modify with base 0', order({ triggerPrice: '94' }), tied, ['modify']],
    ['market to limit: cancel then create', order({ isLimit: true, limitPrice: '93' }), tied, ['cancel', 'create']],
    ['cleared trigger: cancel', order({ triggerPrice: '' }), tied, ['cancel']],
    ['no tied order: create', order(), null, ['create']],
    ['no tied order, no trigger: nothing', order({ triggerPrice: '' }), null, []],
  ])('%s', (_, next, existing, expected) => {
    const ops = planSlTpOperations(7, market, next, existing);
    expect(ops.map((o) => o.type)).toEqual(expected);
    if (ops[0]?.type === 'modify')
      expect(ops[0].params).toEqual({ accountIndex: 7, marketId: 1, orderId: '55', baseAmount: 0, price: 9306, triggerPrice: 9400 });
  });
});

describe('applySlTpChanges', () => {
  const sl = order();
  const tp = order({ isSL: false, triggerPrice: '110' });
  const senders = () => ({
    sendGroupedOrders: vi.fn(async (_p: { groupingType: number; orders: { orderExpiry: number }[] }) => ({
      hash: 'h',
      status: 3,
      event_info: '{"to":{"i":"18446744073709551617,12"}}',
    })),
    sendOrderBatch: vi.fn(async (_a: number, ops: { type: string }[]) =>
      ops.map((_, i) => (i === 1 ? new Error('refused') : { hash: `h${i}`, status: 3, event_info: `{"no":{"i":${40 + i}}}` })),
    ),
  });

  it('two creates go as one OCO group with the same expiry, ids from to.i kept exact', async () => {
    const s = senders();
    const out = await applySlTpChanges(
      7,
      [
        { type: 'create', params: sl },
        { type: 'create', params: tp },
      ],
      s,
    );
    const call = s.sendGroupedOrders.mock.calls[0][0];
    expect(call.groupingType).toBe(GroupingType.GroupingTypeOco);
    expect(call.orders.map((o) => o.orderExpiry)).toEqual([now + SL_TP_EXPIRY_MS, now + SL_TP_EXPIRY_MS]);
    expect(call.orders[0]).not.toHaveProperty('accountIndex');
    expect(out).toEqual([
      { ok: true, orderId: '18446744073709551617' },
      { ok: true, orderId: '12' },
    ]);
    expect(s.sendOrderBatch).not.toHaveBeenCalled();
  });

  it('a single create goes as a batch of one', async () => {
    const s = senders();
    await applySlTpChanges(7, [{ type: 'create', params: tp }], s);
    expect(s.sendOrderBatch.mock.calls[0][1].map((o) => o.type)).toEqual(['create']);
  });

  it('a failed operation inside a batch is reported, and the batch is not a success', async () => {
    const s = senders();
    const out = await applySlTpChanges(
      7,
      [
        { type: 'cancel', params: { accountIndex: 7, marketId: 1, orderId: '3' } },
        { type: 'create', params: sl },
      ],
      s,
    );
    expect(out[0]).toEqual({ ok: true, orderId: '40' });
    expect(out[1].ok).toBe(false);
    expect(judgeOutcomes(out)).toBe('partial');
    expect(judgeOutcomes([{ ok: false, error: new Error('x') }])).toBe('failed');
    expect(judgeOutcomes([{ ok: true, orderId: '1' }])).toBe('success');
  });
});

describe('event ids', () => {
  it.each([
    ['{"no":{"i":5},"to":{"i":6},"i":7}', '5'],
    ['{"to":{"i":6},"i":7}', '6'],
    ['{"i":7}', '7'],
    ['{"i":9007199254740993}', '9007199254740993'],
    ['not json', ''],
  ])('batch id of %s', async (info, id) => expect(await batchOrderId(info)).toBe(id));
  it('grouped ids fall back to i', async () => expect(await groupedOrderIds('{"i":"1,2"}')).toEqual(['1', '2']));
});
