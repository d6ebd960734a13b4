// Every text key this package can emit must exist in the embedded English texts.
import texts from '../app/i18n/resources/en/translations.json';
import { apiErrorKeys } from './errors/apiErrorKeys';
import { getErrorMessageKey } from './errors/errorMessageKey';
import {
  getOrderKindText,
  getOrderTypeKey,
  getPlaceOrderText,
  getSideLabelKey,
  getTradeSideKey,
  getTriggerStatusText,
} from './presentation/orderTexts';
import { getOrderResultStatus, getOrderStatusKey, getOrderStatusText } from './presentation/orderStatus';
import { getStopLossLiqPriceError, getStopLossPriceError, getTakeProfitPriceError } from './errors/orderChecks';
import { getAccountDisplayName } from './presentation/lists';
import { OrderKind } from './orderModel/enums';
import { userTierOptions } from './fees/feeTiers';

const exists = (key: string) =>
  key.split('.').reduce<unknown>((node, part) => (node as Record<string, unknown> | undefined)?.[part], texts) !== undefined;

const STATUSES = [
  'in-progress',
  'pending',
  'open',
  'filled',
  'canceled',
  'canceled-post-only',
  'canceled-reduce-only',
  'canceled-position-not-allowed',
  'canceled-margin-not-allowed',
  'canceled-too-much-slippage',
  'canceled-not-enough-liquidity',
  'canceled-self-trade',
  'canceled-expired',
  'canceled-oco',
  'canceled-child',
  'canceled-liquidation',
  'canceled-invalid-balance',
];
const TYPES = ['limit', 'market', 'stop-loss', 'stop-loss-limit', 'take-profit', 'take-profit-limit', 'twap', 'twap-sub', 'liquidation'];

describe('text keys', () => {
  it('exist for every key the package emits', async () => {
    const keys = new Set<string>(Object.values(apiErrorKeys));
    const t = (key: string) => (keys.add(key), key);
    const messages = [
      'order price flagged as an accidental price',
      'limit order price is too far from the mark price',
      'SL/TP order price is too far from the trigger price',
      'BaseAmount should not be less than 1',
      'no export data found for the given parameters',
      'risky address',
      'expired token',
      'Tx expiration should be set less',
      'invalid deadline',
      'other',
      undefined,
    ];
    for (const message of messages) keys.add(await getErrorMessageKey({ code: 20001, message }));
    keys.add(await getErrorMessageKey({ code: 1 }));

    for (const kind of Object.values(OrderKind)) getPlaceOrderText(kind, t);
    for (const type of TYPES) {
      keys.add(getOrderTypeKey(type));
      getTriggerStatusText('open', type, true, 1, { price_decimals: 2 }, t);
      getTriggerStatusText('pending', type, false, 1, { price_decimals: 2 }, t);
      for (const status of STATUSES) {
        for (const filled of [0, 1]) {
          const order = { status, type, filled_base_amount: filled, is_ask: !!filled, time_in_force: filled ? 'immediate-or-cancel' : '' };
          getOrderStatusKey(order, t);
          getOrderStatusText(order, t);
          getOrderStatusText({ ...order, is_ask: !order.is_ask }, t);
          getOrderResultStatus({ orderType: type, status, filledBaseAmount: filled });
        }
      }
    }
    for (const isShort of [true, false]) {
      for (const isSpot of [true, false]) {
        keys.add(getSideLabelKey({ isShort, isSpot }));
        for (const isClosing of [true, false])
          for (const isChangingSide of [true, false]) keys.add(getTradeSideKey({ isShort, isSpot, isClosing, isChangingSide }));
      }
    }
    for (const is_ask of [true, false]) {
      const order = { is_ask, trigger_status: 'mark-price' };
      for (const [trigger, parent] of [
        [50, null],
        [150, null],
        [50, { type: 'limit', status: 'open', price: 100 }],
        [150, { type: 'limit', status: 'open', price: 100 }],
      ] as const) {
        for (const check of [getTakeProfitPriceError, getStopLossPriceError]) {
          const key = check(order, trigger, 100, parent);
          if (key) keys.add(key);
        }
        const liq = getStopLossLiqPriceError(order, trigger, 100);
        if (liq) keys.add(liq);
      }
    }
    getAccountDisplayName(t, { index: 1, account_type: 0 });
    getAccountDisplayName(t, { index: 2, account_type: 1 }, {});
    for (const option of userTierOptions) keys.add(option.labelKey);
    keys.delete('');

    expect([...keys].filter((k) => !exists(k))).toEqual([]);
    expect(keys.size).toBeGreaterThan(231 + 50);
    expect(getOrderKindText(OrderKind.StopLoss)).toBe('stop_market');
  });
});
