// Following an Ethereum deposit: every 3 s for at most 10 minutes.
import { afterEach, beforeEach, expect, it, vi } from 'vitest';
import { ResponseError } from '../../api/runtime/errors';
import { CodedError } from '../../trading/orderModel/enums';
import { installFakeExchange, refused } from '../testing/fakeExchange';
import { L1_POLL_LIMIT_MS, pollL1Transaction } from './pollL1Transaction';

let ex: ReturnType<typeof installFakeExchange>;
beforeEach(() => {
  vi.useFakeTimers();
  ex = installFakeExchange();
});
afterEach(() => vi.useRealTimers());

const found = { hash: 'h', status: 3, event_info: '{}' };

it('resolves on the first answer without waiting', async () => {
  ex.transactionApi.txFromL1TxHash.mockResolvedValueOnce(found);
  await expect(pollL1Transaction('0xeth')).resolves.toBe(found);
  expect(ex.transactionApi.txFromL1TxHash).toHaveBeenCalledWith({ hash: '0xeth' });
});

it('keeps asking while not found: the 11th request comes after 30 s', async () => {
  ex.transactionApi.txFromL1TxHash.mockImplementation(async () => {
    if (ex.transactionApi.txFromL1TxHash.mock.calls.length === 6) throw refused(29500, 'transaction not found');
    if (ex.transactionApi.txFromL1TxHash.mock.calls.length <= 10) throw refused(21500, 'x');
    return found;
  });
  const polling = pollL1Transaction('0xeth');
  await vi.advanceTimersByTimeAsync(29_999);
  expect(ex.transactionApi.txFromL1TxHash).toHaveBeenCalledTimes(10);
  await vi.advanceTimersByTimeAsync(1);
  await expect(polling).resolves.toBe(found);
});

it.each([
  [
    'a failed rollup transaction',
    async () => ({ ...found, event_info: '{"ae":"deposit reverted"}' }),
    new Error('TxFailed: deposit reverted'),
  ],
  [
    'another error code',
    async () => {
      throw refused(20001, 'invalid param');
    },
    new CodedError('invalid param', 20001),
  ],
])('fails at once on %s', async (_name, answer, expected) => {
  ex.transactionApi.txFromL1TxHash.mockImplementationOnce(answer);
  await expect(pollL1Transaction('0xeth')).rejects.toEqual(expected);
});

it.each([
  ['a network failure', () => new TypeError('offline')],
  ['an HTTP error whose body is not JSON', () => new ResponseError(new Response('<html>bad gateway</html>', { status: 502 }))],
  ['an HTTP error whose body is JSON null', () => new ResponseError(new Response('null', { status: 500 }))],
])('passes %s through unchanged', async (_name, make) => {
  const lost = make();
  ex.transactionApi.txFromL1TxHash.mockRejectedValueOnce(lost);
  vi.spyOn(console, 'error').mockImplementation(() => {});
  await expect(pollL1Transaction('0xeth')).rejects.toBe(lost);
});

it('starts no request after 10 minutes and then times out', async () => {
  const polling = pollL1Transaction('0xeth').catch((e: Error) => e);
  await vi.advanceTimersByTimeAsync(L1_POLL_LIMIT_MS);
  expect(((await polling) as Error).message).toBe('Polling timed out after 10 minutes');
  expect(ex.transactionApi.txFromL1TxHash).toHaveBeenCalledTimes(200);
});
