// The settle paths of one send: the push, the lookup at 15 s, refusals and failure codes,
// and a confirmation time-out that leaves the transaction pending instead of failed.
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { coreConfig } from '../../core/init/coreConfig';
import { ResponseError } from '../../api/runtime/errors';
import { CodedError } from '../../trading/orderModel/enums';
import { installFakeExchange, push, refused } from '../testing/fakeExchange';
import {
  CONFIRM_TIMEOUT_MS,
  FOLLOW_UP_INTERVAL_MS,
  FOLLOW_UP_LIMIT_MS,
  sendAndConfirmTx,
  sendTxUnconfirmed,
  TxStateUnknownError,
} from './sendAndConfirm';
import { judgeTxResult, parseStreamTxError } from './txResult';

const signed = { txHash: 'aa11', txInfo: '{"AccountIndex":7,"Nonce":3,"Sig":"c2ln","L1Sig":"0xabc"}' };
let ex: ReturnType<typeof installFakeExchange>;
let reports: { error: unknown; tags?: Record<string, unknown> }[];

beforeEach(() => {
  vi.useFakeTimers();
  ex = installFakeExchange();
  reports = [];
  coreConfig.captureException = (error, tags) => (reports.push({ error, tags }), '');
});
afterEach(() => vi.useRealTimers());

const outcome = (p: Promise<unknown>) =>
  p.then(
    (value) => ({ value }),
    (error: unknown) => ({ error }),
  );

describe('sendAndConfirmTx', () => {
  it('registers the listener before posting, so a push that overtakes the answer settles it', async () => {
    ex.transactionApi.sendTx.mockImplementation(async () => {
      push({ hash: 'aa11', status: 1 }); // pending: ignored
      push({ hash: 'other', status: 3 }); // another send's
      push({ hash: 'aa11', status: 3, event_info: '{"i":42}' });
      return { code: 200, tx_hash: 'aa11' };
    });
    const record = await sendAndConfirmTx(14, signed);
    expect(record).toMatchObject({ hash: 'aa11', event_info: '{"i":42}' });
    expect(ex.transactionApi.sendTx).toHaveBeenCalledWith({ tx_type: 14, tx_info: signed.txInfo, price_protection: false });
    expect(vi.getTimerCount()).toBe(0);
  });

  it.each([
    [
      'a code and message become a CodedError',
      '{"code":21700,"message":"not enough margin"}',
      0,
      new CodedError('not enough margin', 21700),
    ],
    [
      'an ae holding JSON becomes a CodedError',
      '{"ae":"{\\"code\\":21120,\\"message\\":\\"invalid signature\\"}"}',
      0,
      new CodedError('invalid signature', 21120),
    ],
    ['a plain ae is the error text', '{"ae":"order expired"}', 3, new Error('order expired')],
    ['a failed status without detail', '{}', 0, new Error('Unknown error')],
  ])('a pushed failure: %s', async (_name, eventInfo, status, expected) => {
    const sending = outcome(sendAndConfirmTx(14, signed));
    await vi.advanceTimersByTimeAsync(0);
    push({ hash: 'aa11', status, event_info: eventInfo });
    const { error } = (await sending) as { error: Error };
    expect(error).toBeInstanceOf(Error);
    expect(error.message).toBe(expected.message);
    expect((error as CodedError).code).toBe((expected as CodedError).code);
  });

  // Unreadable event information says nothing about the outcome: the status decides, so an
  // executed transaction is never shown as failed (which would invite sending it twice).
  it.each([
    ['executed, by push', 'push', 3, true],
    ['failed, by push', 'push', 0, false],
    ['executed, by lookup', 'lookup', 3, true],
    ['failed, by lookup', 'lookup', 0, false],
  ])('a record with unreadable event information, %s, settles by its status', async (_name, path, status, executed) => {
    const record = { hash: 'aa11', status, event_info: '{oops' };
    if (path === 'lookup') ex.transactionApi.tx.mockResolvedValueOnce(record);
    const sending = outcome(sendAndConfirmTx(14, signed));
    await vi.advanceTimersByTimeAsync(0);
    if (path === 'push') push(record);
    else await vi.advanceTimersByTimeAsync(CONFIRM_TIMEOUT_MS);
    const settled = (await sending) as { value?: unknown; error?: Error };
    if (executed) expect(settled.value).toMatchObject(record);
    else expect(settled.error?.message).toBe('Unknown error');
  });

  it('without a push, looks the hash up after 15 s and judges what it finds', async () => {
    ex.transactionApi.tx.mockResolvedValueOnce({ hash: 'aa11', status: 0, event_info: '{"code":21701,"message":"reduce only"}' });
    const sending = outcome(sendAndConfirmTx(14, signed));
    await vi.advanceTimersByTimeAsync(CONFIRM_TIMEOUT_MS - 1);
    expect(ex.transactionApi.tx).not.toHaveBeenCalled();
    await vi.advanceTimersByTimeAsync(1);
    const { error } = (await sending) as { error: CodedError };
    expect(ex.transactionApi.tx).toHaveBeenCalledWith({ by: 'hash', value: 'aa11' });
    expect(error).toBeInstanceOf(CodedError);
    expect(error.code).toBe(21701);
  });

  it('a refused post rejects at once with the body as a CodedError; a later push changes nothing', async () => {
    ex.transactionApi.sendTx.mockRejectedValueOnce(refused(21104, 'invalid nonce'));
    const { error } = (await outcome(sendAndConfirmTx(14, signed))) as { error: CodedError };
    expect(error).toEqual(new CodedError('invalid nonce', 21104));
    expect(error.code).toBe(21104);
    expect(vi.getTimerCount()).toBe(0);
    push({ hash: 'aa11', status: 3 });
    expect(reports[0].tags).toMatchObject({ txHash: 'aa11', message: 'invalid nonce' });
  });

  it.each([
    ['a network failure', () => new TypeError('network down')],
    ['an HTTP error whose body is not JSON', () => new ResponseError(new Response('<html>bad gateway</html>', { status: 502 }))],
    ['an HTTP error whose body is JSON null', () => new ResponseError(new Response('null', { status: 500 }))],
  ])('a post that fails without a readable body (%s) rejects with that failure unchanged', async (_name, make) => {
    const lost = make();
    ex.transactionApi.sendTx.mockRejectedValueOnce(lost);
    vi.spyOn(console, 'error').mockImplementation(() => {});
    expect(((await outcome(sendAndConfirmTx(14, signed))) as { error: unknown }).error).toBe(lost);
  });

  describe('when neither push nor lookup confirms in time', () => {
    it('rejects with a pending state, not a failure, and settles later by push', async () => {
      const sending = outcome(sendAndConfirmTx(14, signed));
      await vi.advanceTimersByTimeAsync(CONFIRM_TIMEOUT_MS);
      const { error } = (await sending) as { error: TxStateUnknownError };
      expect(error).toBeInstanceOf(TxStateUnknownError);
      expect(error.pending).toBe(true);
      expect(error.txHash).toBe('aa11');
      push({ hash: 'aa11', status: 3, event_info: '{"i":9}' });
      await expect(error.settled).resolves.toMatchObject({ event_info: '{"i":9}' });
    });

    it('treats a record still pending at lookup as unknown, and follows it by lookups', async () => {
      ex.transactionApi.tx.mockResolvedValueOnce({ hash: 'aa11', status: 1, event_info: '' });
      const sending = outcome(sendAndConfirmTx(14, signed));
      await vi.advanceTimersByTimeAsync(CONFIRM_TIMEOUT_MS);
      const { error } = (await sending) as { error: TxStateUnknownError };
      expect(error).toBeInstanceOf(TxStateUnknownError);
      ex.transactionApi.tx.mockResolvedValueOnce({ hash: 'aa11', status: 0, event_info: '{"ae":"expired"}' });
      await vi.advanceTimersByTimeAsync(FOLLOW_UP_INTERVAL_MS);
      await expect(error.settled).rejects.toThrow('expired');
    });

    it('gives up with "Tx Timeout" once the follow-up limit passes', async () => {
      const sending = outcome(sendAndConfirmTx(14, signed));
      await vi.advanceTimersByTimeAsync(CONFIRM_TIMEOUT_MS);
      const { error } = (await sending) as { error: TxStateUnknownError };
      const settled = outcome(error.settled);
      await vi.advanceTimersByTimeAsync(FOLLOW_UP_LIMIT_MS);
      expect(((await settled) as { error: Error }).error.message).toBe('Tx Timeout');
      expect(vi.getTimerCount()).toBe(0);
    });
  });
});

describe('sendTxUnconfirmed', () => {
  it('answers with the send response', async () => {
    await expect(sendTxUnconfirmed(8, signed)).resolves.toMatchObject({ code: 200 });
  });

  it('on a refused signature reports the transaction fields, never its signatures', async () => {
    ex.transactionApi.sendTx.mockRejectedValueOnce(refused(21120, 'invalid signature'));
    await expect(sendTxUnconfirmed(8, signed)).rejects.toEqual(new CodedError('invalid signature', 21120));
    expect(reports).toHaveLength(1);
    expect(reports[0].tags).toEqual({ txHash: 'aa11', message: 'invalid signature', code: 21120, AccountIndex: 7, Nonce: 3 });
  });
});

describe('reading records', () => {
  it.each([
    [{ status: 3, event_info: '{"i":1}' }, true],
    [{ status: 2, event_info: '' }, true],
    [{ status: 0, event_info: '{}' }, false],
    [{ status: 3, event_info: '{"ae":"x"}' }, false],
    [{ status: 3, event_info: 'not json' }, true],
    [{ status: 0, event_info: 'not json' }, false],
  ])('judgeTxResult(%o) succeeds: %s', (record, ok) => {
    expect(judgeTxResult({ hash: 'h', ...record }, 'h').isSuccess).toBe(ok);
  });

  it('parseStreamTxError gives the {code, message} a message holds, else the error itself', () => {
    expect(parseStreamTxError(new Error('{"code":1,"message":"m","x":2}'))).toEqual({ code: 1, message: 'm', x: 2 });
    const plain = new Error('not json');
    expect(parseStreamTxError(plain)).toBe(plain);
    expect(reports.map((r) => (r.error as Error).message)).toEqual(['Unknown websocket error']);
    const partial = new Error('{"code":1}');
    expect(parseStreamTxError(partial)).toBe(partial);
  });
});
