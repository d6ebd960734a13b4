import { findBackgroundFills, toSeconds } from './backgroundFills';
import { refundsToAnnounce } from './WithdrawalRefundNotifier';
import { backgroundFillToastProps } from './backgroundFillToast';

const T0 = 1_760_000_000; // seconds

describe('background fills', () => {
  test.each([
    ['filled after the mount', { order_id: 'a', status: 'filled', updated_at: T0 + 1 }, ['a']],
    ['expired after the mount', { order_id: 'a', status: 'canceled-expired', updated_at: T0 + 1 }, ['a']],
    ['filled before the mount', { order_id: 'a', status: 'filled', updated_at: T0 - 5 }, []],
    ['filled at the watermark', { order_id: 'a', status: 'filled', updated_at: T0 }, []],
    ['cancelled after the mount', { order_id: 'a', status: 'canceled', updated_at: T0 + 1 }, []],
    ['without an id', { status: 'filled', updated_at: T0 + 1 }, []],
    ['filled before the mount, stamped in milliseconds', { order_id: 'a', status: 'filled', updated_at: (T0 - 5) * 1000 }, []],
  ])('%s', (_name, order, expected) => {
    const { fills } = findBackgroundFills({ 0: [order] }, {}, T0);
    expect(fills.map((f) => f.order.order_id)).toEqual(expected);
  });

  test('the watermark moves to the latest update seen, so an order toasts once', () => {
    const inactive = {
      0: [
        { order_id: 'a', status: 'filled', updated_at: T0 + 3 },
        { order_id: 'b', status: 'canceled', updated_at: T0 + 9 },
      ],
    };
    const first = findBackgroundFills(inactive, {}, T0);
    expect(first.watermark).toBe(T0 + 9);
    expect(findBackgroundFills(inactive, {}, first.watermark).fills).toEqual([]);
  });

  test("take-profit and stop-loss children are found among the market's active orders", () => {
    const active = {
      1: [
        { order_id: 'tp', parent_order_id: 'a', type: 'take-profit' },
        { order_id: 'x', parent_order_id: 'z' },
      ],
      2: [{ order_id: 'sl', parent_order_id: 'a' }],
    };
    const { fills } = findBackgroundFills({ 1: [{ order_id: 'a', status: 'filled', updated_at: T0 + 1 }] }, active, T0);
    expect(fills[0].children.map((c) => c.order_id)).toEqual(['tp']);
  });

  test.each([
    [T0, T0],
    [T0 * 1000, T0],
    [T0 * 1_000_000, T0],
  ])('toSeconds(%d) = %d', (v, s) => expect(toSeconds(v)).toBe(s));
});

describe('refund notices', () => {
  const now = 1_760_000_000_000;
  test.each([
    ['refunded 86,399,999 ms ago', { id: 1, status: 'refunded', timestamp: now - 86_399_999 }, [], true],
    ['refunded 86,400,001 ms ago', { id: 1, status: 'refunded', timestamp: now - 86_400_001 }, [], false],
    ['already announced', { id: 1, status: 'refunded', timestamp: now - 1000 }, ['1'], false],
    ['claimable', { id: 1, status: 'claimable', timestamp: now - 1000 }, [], false],
  ])('%s', (_name, w, announced, shown) => {
    expect(refundsToAnnounce([{ amount: 5, ...w }], announced, now)).toHaveLength(shown ? 1 : 0);
  });
});

describe('background fill toast', () => {
  test.each([
    ['filled', { status: 'filled', filled_base_amount: '0.4', initial_base_amount: '1' }, 0.4],
    ['expired', { status: 'canceled-expired', filled_base_amount: '0.4', initial_base_amount: '1' }, 1],
  ])('%s shows size %s with its take-profit and stop-loss', (_name, fields, size) => {
    const props = backgroundFillToastProps({
      marketId: '3',
      order: { order_id: 'o1', type: 'limit', price: '100.5', is_ask: true, ...fields },
      children: [
        { order_id: 'c1', type: 'take-profit-limit', trigger_price: '120', price: '119', parent_order_id: 'o1' },
        { order_id: 'c2', type: 'stop-loss', trigger_price: '90', price: '0', parent_order_id: 'o1' },
      ],
    });
    expect(props).toEqual({
      orderType: 'limit',
      size,
      price: 100.5,
      isAsk: true,
      orderId: 'o1',
      marketId: 3,
      takeProfit: { triggerPrice: '120', limitPrice: '119' },
      stopLoss: { triggerPrice: '90', limitPrice: null },
    });
  });
});
