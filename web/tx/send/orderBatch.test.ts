// A batch: one nonce fetch, consecutive nonces, one post in the key's nonce order, results
// in operation order.
import { afterEach, beforeEach, expect, it, vi } from 'vitest';
import { coreConfig } from '../../core/init/coreConfig';
import { CodedError } from '../../trading/orderModel/enums';
import { installFakeExchange, push, refused } from '../testing/fakeExchange';
import { installFakeSigner } from '../testing/fakeSigner';
import { nonceBook } from '../nonce/fetchNextNonce';
import { sendOrderBatch, type BatchOperation } from './orderBatch';
import { CONFIRM_TIMEOUT_MS, TxStateUnknownError } from './sendAndConfirm';

vi.mock('../signer/signerModule', () => ({ loadSignerModule: async () => {}, waitForSigner: async () => true, signerUsable: () => true }));

const ops: BatchOperation[] = [
  {
    type: 'create',
    params: {
      orderBookIndex: 1,
      baseAmount: 100,
      price: 5000,
      isAsk: false,
      orderType: 0,
      timeInForce: 1,
      reduceOnly: false,
      triggerPrice: 0,
      orderExpiry: -1,
    },
  },
  { type: 'cancel', params: { marketId: 1, orderId: 77 } },
  { type: 'modify', params: { marketId: 1, orderId: 78, baseAmount: 10, price: 20, triggerPrice: 0 } },
];
let ex: ReturnType<typeof installFakeExchange>;
let signer: ReturnType<typeof installFakeSigner>;

beforeEach(() => {
  vi.useFakeTimers();
  ex = installFakeExchange();
  ex.setNonce(7, 0, 40);
  signer = installFakeSigner();
  coreConfig.sha256 = { digest: async () => new Uint8Array([1]) };
  coreConfig.captureException = () => '';
});
afterEach(() => {
  signer.uninstall();
  vi.useRealTimers();
});

it('signs with nonces n, n+1, n+2 and answers in operation order whatever order the pushes take', async () => {
  const batch = sendOrderBatch(7, ops);
  await vi.advanceTimersByTimeAsync(0);
  expect(ex.transactionApi.nextNonce).toHaveBeenCalledTimes(1);
  expect(signer.calls.map((c) => [c.name, c.args.at(-1)])).toEqual([
    ['_signCreateOrder', 40],
    ['_signCancelOrder', 41],
    ['_signModifyOrder', 42],
  ]);
  expect(ex.transactionApi.sendTxBatch).toHaveBeenCalledWith({ tx_types: '[14,15,17]', tx_infos: expect.stringMatching(/^\["\{/) });
  push({ hash: 'hash-3', event_info: '{"i":3}' });
  push({ hash: 'hash-2', status: 0, event_info: '{"code":21703,"message":"order not found"}' });
  push({ hash: 'hash-1', event_info: '{"i":1}' });
  const results = await batch;
  expect(results[0]).toMatchObject({ hash: 'hash-1' });
  expect(results[1]).toEqual(new CodedError('order not found', 21703));
  expect(results[2]).toMatchObject({ hash: 'hash-3' });
  expect(vi.getTimerCount()).toBe(0);
});

it('looks up what was not pushed after 15 s; what stays unknown is pending, not failed', async () => {
  ex.transactionApi.tx.mockImplementation(async ({ value }: { value: string }) => {
    if (value === 'hash-1') return { hash: 'hash-1', status: 3, event_info: '{}' };
    throw refused(21500, 'transaction not found');
  });
  const batch = sendOrderBatch(7, ops);
  await vi.advanceTimersByTimeAsync(0);
  push({ hash: 'hash-2', event_info: '{}' });
  await vi.advanceTimersByTimeAsync(CONFIRM_TIMEOUT_MS);
  const results = await batch;
  expect(ex.transactionApi.tx.mock.calls.map(([p]) => p.value)).toEqual(['hash-1', 'hash-3']);
  expect(results[0]).toMatchObject({ hash: 'hash-1' });
  expect(results[1]).toMatchObject({ hash: 'hash-2' });
  expect(results[2]).toBeInstanceOf(TxStateUnknownError);
  // The three nonces stay reserved while the unknown one is pending, and counted once it
  // settles, though the exchange (late) still answers 40.
  expect(await nonceBook.peek(7, 0)).toBe(43);
  push({ hash: 'hash-3', event_info: '{}' });
  await (results[2] as TxStateUnknownError).settled;
  expect(await nonceBook.peek(7, 0)).toBe(43);
});

it('a refused batch rejects as a whole and gives its nonces back', async () => {
  ex.transactionApi.sendTxBatch.mockRejectedValueOnce(refused(21104, 'invalid nonce'));
  await expect(sendOrderBatch(7, ops)).rejects.toEqual(new CodedError('invalid nonce', 21104));
  expect(vi.getTimerCount()).toBe(0);
  expect(await nonceBook.peek(7, 0)).toBe(40);
});

it('a batch signed first still posts after the batch holding the nonce before it', async () => {
  signer.uninstall();
  let finish!: () => void;
  const slow = new Promise<void>((r) => (finish = r));
  signer = installFakeSigner({
    _signCancelOrder: async (args) => {
      const nonce = args.at(-1) as number;
      if (nonce === 40) await slow;
      return { txHash: `cancel-${nonce}`, txInfo: JSON.stringify({ Nonce: nonce }) };
    },
  });
  const first = sendOrderBatch(7, [ops[1]]);
  const second = sendOrderBatch(7, ops);
  await vi.advanceTimersByTimeAsync(0);
  expect(ex.transactionApi.sendTxBatch).not.toHaveBeenCalled();
  finish();
  await vi.advanceTimersByTimeAsync(0);
  const posted = ex.transactionApi.sendTxBatch.mock.calls.map(([p]) =>
    (JSON.parse(p.tx_infos) as string[]).map((t) => JSON.parse(t).Nonce),
  );
  expect(posted).toEqual([[40], [41, 42, 43]]);
  for (const hash of signer.hashes.values()) push({ hash });
  await expect(Promise.all([first, second])).resolves.toHaveLength(2);
});

it('a batch post with no answer by the deadline no longer holds up the next send of the key', async () => {
  ex.transactionApi.sendTxBatch.mockImplementationOnce(() => new Promise(() => {}));
  const batch = sendOrderBatch(7, ops);
  await vi.advanceTimersByTimeAsync(CONFIRM_TIMEOUT_MS);
  expect((await batch).every((r) => r instanceof TxStateUnknownError)).toBe(true);
  const next = sendOrderBatch(7, [ops[1]]);
  await vi.advanceTimersByTimeAsync(0);
  expect(ex.transactionApi.sendTxBatch).toHaveBeenCalledTimes(2);
  expect(JSON.parse(JSON.parse(ex.transactionApi.sendTxBatch.mock.calls[1][0].tx_infos)[0]).Nonce).toBe(43);
  for (const hash of signer.hashes.values()) push({ hash });
  await expect(next).resolves.toHaveLength(1);
});
