import { CodedError } from '../orderModel/enums';
import { apiErrorKeys } from './apiErrorKeys';
import { getErrorMessageKey, readErrorBody } from './errorMessageKey';
import {
  getStopLossLiqPriceError,
  getStopLossPriceError,
  getTakeProfitPriceError,
  isReduceOnlyTooLarge,
  isZeroOrEmpty,
} from './orderChecks';

const restError = (body: string) =>
  Object.assign(new Error('Response returned an error code'), { name: 'ResponseError', response: new Response(body, { status: 400 }) });

describe('getErrorMessageKey', () => {
  it.each([
    ['a coded error', new CodedError('bad sig', 21120), undefined, 'api_errors.invalid_signature'],
    [
      'an exact server message over its code',
      { code: 21733, message: 'limit order price is too far from the mark price' },
      undefined,
      'errors_limit_fat_finger',
    ],
    [
      '20001 with a nested code',
      { code: 20001, message: 'invalid param: {"code": 21739, "message": "x"}' },
      undefined,
      'api_errors.not_enough_order_margin',
    ],
    ['20001 with an expired token', { code: 20001, message: 'expired token' }, undefined, 'api_errors.validation.auth_expired_token'],
    ['20001 with a risky address', { code: 20001, message: 'risky address found' }, undefined, 'referral_risky_address'],
    ['20001 with no message', { code: 20001 }, undefined, 'api_errors.invalid_param_'],
    ['20001 with another message', { code: 20001, message: 'whatever' }, undefined, 'api_errors.invalid_param_'],
    ['an unknown code', { code: 99999 }, undefined, 'errors_generic_try_again'],
    ['an unknown code with a fallback', { code: 99999 }, 'my_fallback', 'my_fallback'],
    ['nothing', null, 'my_fallback', 'my_fallback'],
  ])('maps %s', async (_, error, fallback, key) => {
    expect(await getErrorMessageKey(error, fallback)).toBe(key);
  });

  it('reads a REST error body, ignoring the fallback for known codes', async () => {
    expect(await getErrorMessageKey(restError('{"code":21104,"message":"nonce"}'), 'fallback')).toBe('api_errors.invalid_nonce');
    expect(await getErrorMessageKey(restError('<html>'), 'fallback')).toBe('fallback');
    expect(await getErrorMessageKey(restError('{"code":1}'), 'fallback')).toBe('errors_generic_try_again');
    expect(await readErrorBody(restError('{"code":7}'))).toEqual({ code: 7 });
    const log = vi.spyOn(console, 'error').mockImplementation(() => {});
    await expect(readErrorBody(new Error('plain'))).rejects.toThrow('plain');
    expect(log).toHaveBeenCalledWith('Unknown codegen error', expect.any(Error));
    log.mockRestore();
  });

  it('maps 231 distinct codes', () => {
    expect(Object.keys(apiErrorKeys)).toHaveLength(231);
  });
});

describe('order checks', () => {
  it('lets a reduce-only order shrink but not grow past both its size and the position', () => {
    const order = { reduce_only: true, initial_base_amount: 5 };
    expect(isReduceOnlyTooLarge(order, 4, { position: 3 })).toBe(false);
    expect(isReduceOnlyTooLarge(order, 6, { position: 3 })).toBe(true);
    expect(isReduceOnlyTooLarge({ ...order, reduce_only: false }, 6, { position: 3 })).toBe(false);
  });

  it.each([
    ['0', true],
    ['', true],
    ['abc', true],
    ['0.1', false],
  ])('isZeroOrEmpty(%s)', (v, out) => {
    expect(isZeroOrEmpty(v)).toBe(out);
  });

  const sell = { is_ask: true, trigger_status: 'mark-price' };
  const buy = { is_ask: false, trigger_status: 'mark-price' };
  const parent = { type: 'limit', status: 'open', price: 90 };
  it.each([
    ['tp', buy, 105, null, 'tp_trigger_price_below_mark_price'],
    ['tp', buy, 95, null, null],
    ['tp', sell, 95, null, 'tp_trigger_price_above_mark_price'],
    ['tp', sell, 85, parent, 'tp_price_above_limit_price'],
    ['tp', sell, 95, parent, null],
    ['sl', sell, 105, null, 'sl_trigger_price_below_mark_price'],
    ['sl', buy, 95, null, 'sl_trigger_price_above_mark_price'],
    ['sl', sell, 95, parent, 'stop_price_below_limit_price'],
    ['sl', { ...sell, trigger_status: 'na' }, 105, null, null],
  ] as const)('%s of %o at %i', (kind, order, trigger, p, key) => {
    const check = kind === 'tp' ? getTakeProfitPriceError : getStopLossPriceError;
    expect(check(order, trigger, 100, p)).toBe(key);
  });

  it('warns about stop-losses beyond the liquidation price', () => {
    expect(getStopLossLiqPriceError(sell, 40, 50)).toBe('sl_trigger_price_below_liq_price');
    expect(getStopLossLiqPriceError(buy, 60, 50)).toBe('sl_trigger_price_above_liq_price');
    expect(getStopLossLiqPriceError(sell, 40, null)).toBeNull();
  });
});
