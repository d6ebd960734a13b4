import { MutationObserver, QueryClient } from '@tanstack/react-query';
import { afterEach, beforeEach, describe, expect, test, vi } from 'vitest';
import { FetchError, ResponseError } from '../../../api/runtime/errors';
import { apiRegistry } from '../../../core/init/apiRegistry';
import { CodedError } from '../../../trading/orderModel/enums';
import { intentMutationOptions } from './bridgeQueries';
import { BridgeUnavailableError, createIntentAddress, fetchNextBridgeFast, SOLANA_HIGH_LOAD } from './bridgeService';

const refusal = (status: number, body: string) => new ResponseError(new Response(body, { status }));
const request = (chainId: number) => ({ from: '0x' + '11'.repeat(20), amount: '0', chainId, useExternalWallet: true });
const createIntent = vi.fn();

beforeEach(() => {
  createIntent.mockReset();
  apiRegistry.bridgeApi = { createIntentAddress: createIntent } as never;
  vi.spyOn(console, 'error').mockImplementation(() => undefined);
});
afterEach(() => vi.restoreAllMocks());

describe('createIntentAddress', () => {
  test('sends the form fields and answers the intent address', async () => {
    createIntent.mockResolvedValue({ code: 200, intent_address: '0xabc' });
    await expect(createIntentAddress({ ...request(8453), amount: '25500000', useExternalWallet: false })).resolves.toBe('0xabc');
    expect(createIntent).toHaveBeenCalledWith({
      chain_id: '8453',
      from_addr: '0x' + '11'.repeat(20),
      amount: '25500000',
      is_external_deposit: false,
    });
  });

  test.each([
    [
      '403 on Solana is the high-load marker',
      101,
      refusal(403, '{"code":403,"message":"busy"}'),
      (e: unknown) => e instanceof Error && e.message === SOLANA_HIGH_LOAD,
    ],
    [
      '403 elsewhere is a coded error',
      42161,
      refusal(403, '{"code":403,"message":"busy"}'),
      (e: unknown) => e instanceof CodedError && !(e instanceof BridgeUnavailableError) && e.code === 403,
    ],
    [
      'a 5xx means the service is down',
      42161,
      refusal(502, '{"code":502,"message":"bad gateway"}'),
      (e: unknown) => e instanceof BridgeUnavailableError && e.code === 502,
    ],
    [
      'an unreadable 5xx page too',
      42161,
      refusal(503, '<html>down</html>'),
      (e: unknown) => e instanceof BridgeUnavailableError && e.code === 503,
    ],
    ['no answer at all too', 42161, new FetchError(new TypeError('Failed to fetch')), (e: unknown) => e instanceof BridgeUnavailableError],
  ])('%s', async (_name, chainId, thrown, check) => {
    createIntent.mockRejectedValue(thrown);
    const error = await createIntentAddress(request(chainId)).catch((e: unknown) => e);
    expect(check(error)).toBe(true);
  });
});

test.each([
  [{ code: 200, is_next_bridge_fast: false }, false],
  [{ code: 200, is_next_bridge_fast: true }, true],
  [{ code: 200 }, null],
])('next-bridge speed %j reads %s (no warning without an answer)', async (answer, expected) => {
  apiRegistry.bridgeApi = { bridgesIsNextBridgeFast: vi.fn(async () => answer) } as never;
  await expect(fetchNextBridgeFast('0x' + '11'.repeat(20))).resolves.toBe(expected);
});

describe('the intent request retries', () => {
  beforeEach(() => vi.useFakeTimers());
  afterEach(() => vi.useRealTimers());

  const run = () => {
    const observer = new MutationObserver(new QueryClient(), intentMutationOptions);
    const result = observer.mutate({ from: '0x' + '11'.repeat(20), chainId: 8453, useExternalWallet: true }).catch((e: unknown) => e);
    return { result };
  };

  test('a 503 three more times, after 1, 2 and 4 s, then gives up', async () => {
    createIntent.mockImplementation(async () => {
      throw refusal(503, '{"code":503,"message":"unavailable"}');
    });
    const { result } = run();
    await vi.advanceTimersByTimeAsync(0);
    expect(createIntent).toHaveBeenCalledTimes(1);
    for (const [wait, calls] of [
      [999, 1],
      [1, 2],
      [2_000, 3],
      [4_000, 4],
      [60_000, 4],
    ] as const) {
      await vi.advanceTimersByTimeAsync(wait);
      expect(createIntent).toHaveBeenCalledTimes(calls);
    }
    expect(await result).toBeInstanceOf(BridgeUnavailableError);
  });

  test('a 503 that clears gives the address; other refusals are not retried', async () => {
    createIntent.mockRejectedValueOnce(refusal(503, '{"code":503,"message":"unavailable"}')).mockResolvedValue({ intent_address: '0xdef' });
    const first = run();
    await vi.advanceTimersByTimeAsync(1_000);
    expect(await first.result).toBe('0xdef');

    createIntent.mockReset().mockRejectedValue(refusal(400, '{"code":20001,"message":"no bridge from chain 1"}'));
    const second = run();
    await vi.advanceTimersByTimeAsync(10_000);
    expect(createIntent).toHaveBeenCalledTimes(1);
    expect(await second.result).toMatchObject({ code: 20001 });
  });
});
