// Builders: the module's arguments in its order, the type codes sent, the nonce rules
// (reserved, given back, a wallet-signed transfer reserving its nonce only once signed) and
// the wallet steps.
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { coreConfig } from '../../core/init/coreConfig';
import { installFakeExchange, push, refused } from '../testing/fakeExchange';
import { installFakeSigner } from '../testing/fakeSigner';
import * as sends from './sendAccountTxs';
import { sendCancelAllOrders, sendCancelOrder, sendCreateOrder, sendGroupedOrders, sendModifyOrder } from './sendOrders';
import { addressMemo, prepareTransfer, sendFastWithdraw, sendTransfer, TRANSFER_NONCE_MOVED } from './transfers';
import { CONFIRM_TIMEOUT_MS, FOLLOW_UP_LIMIT_MS, TX_STATE_UNKNOWN } from '../send/sendAndConfirm';
import { sendRevokePubKey } from './pubKeyTxs';
import { saveAccountMetadata } from './accountMetadata';

vi.mock('../signer/signerModule', () => ({ loadSignerModule: async () => {}, waitForSigner: async () => true, signerUsable: () => true }));

const A = 7;
const order = {
  orderBookIndex: 1,
  baseAmount: 100,
  price: 12345,
  isAsk: true,
  orderType: 0,
  timeInForce: 1,
  reduceOnly: false,
  triggerPrice: 0,
  orderExpiry: -1,
};
let ex: ReturnType<typeof installFakeExchange>;
let signer: ReturnType<typeof installFakeSigner>;
let steps: string[];

// Every post is executed at once: the stream pushes its hash as soon as it is sent.
function confirmEverySend() {
  ex.transactionApi.sendTx.mockImplementation(async ({ tx_info }) => {
    const hash = signer.hashes.get(tx_info)!;
    queueMicrotask(() => push({ hash, event_info: tx_info }));
    return { code: 200 };
  });
}

const flush = () => new Promise((r) => setTimeout(r, 0));

/**
 * Like the local exchange: a key's nonces are taken strictly in order, and pushes come only
 * when the test confirms. With `holdAnswers`, a nonce answer says what was counted when it was
 * asked for but arrives only when the test lets it. With `autoConfirm`, every taken post runs
 * at once, except the nonces in `expire`: taken, but never run and never counted. `refuseNext`
 * refuses the next post with a code, whatever its nonce.
 */
function strictExchange({ holdAnswers = false, autoConfirm = false, expire = [] as number[] } = {}) {
  let counted = 20;
  const answers: (() => void)[] = [];
  const posted: number[] = [];
  const refusals: number[] = [];
  ex.transactionApi.nextNonce.mockReset();
  ex.transactionApi.nextNonce.mockImplementation(
    () =>
      new Promise((resolve) => {
        const said = counted;
        const answer = () => resolve({ code: 200, nonce: said });
        if (holdAnswers) answers.push(answer);
        else answer();
      }),
  );
  ex.transactionApi.sendTx.mockImplementation(async ({ tx_info }) => {
    const { Nonce } = JSON.parse(tx_info) as { Nonce: number };
    posted.push(Nonce);
    const refusal = refusals.shift();
    if (refusal) throw refused(refusal, refusal === 21104 ? 'invalid nonce' : 'refused');
    if (Nonce !== counted) throw refused(21104, 'invalid nonce');
    if (expire.includes(Nonce)) {
      expire.splice(expire.indexOf(Nonce), 1);
      return { code: 200 };
    }
    counted++;
    if (autoConfirm) queueMicrotask(() => push({ hash: `h${Nonce}` }));
    return { code: 200 };
  });
  return {
    posted,
    refuseNext: (code: number) => refusals.push(code),
    counted: () => counted,
    answer: async (i: number) => {
      answers[i]();
      await flush();
    },
    confirm: (nonce: number) => push({ hash: `h${nonce}` }),
  };
}

/** Signs with hash h<nonce>; signing of the nonces given finishes only when their promise does. */
function signByNonce(slow: Record<number, Promise<void>> = {}) {
  signer.uninstall();
  const answer = async (args: unknown[]) => {
    const nonce = args.at(-1) as number;
    await slow[nonce];
    return { txHash: `h${nonce}`, txInfo: JSON.stringify({ Nonce: nonce }) };
  };
  const transfer = async (args: unknown[]) => ({ txHash: `h${args[2] as number}`, txInfo: JSON.stringify({ Nonce: args[2] }) });
  signer = installFakeSigner({ _signCreateOrder: answer, _signCancelOrder: answer, _signTransfer: transfer });
}

beforeEach(() => {
  vi.useFakeTimers({ toFake: ['Date'] });
  vi.setSystemTime(1_700_000_000_000);
  ex = installFakeExchange();
  ex.setNonce(A, 0, 20);
  signer = installFakeSigner();
  steps = [];
  coreConfig.sha256 = { digest: async () => (steps.push('index'), new Uint8Array([9])) };
  ex.transactionApi.nextNonce.mockImplementationOnce(async () => (steps.push('nonce'), { code: 200, nonce: 20 }));
  coreConfig.captureException = () => '';
  confirmEverySend();
});
afterEach(() => {
  signer.uninstall();
  vi.useRealTimers();
});

// An index's tag is digested once per 10-minute window; a test that watches the digest opens a new one.
const startNewTagWindow = () => vi.setSystemTime(Date.now() + 600_000);
const lastCall = () => signer.calls.at(-1)!;
const sentType = () => ex.transactionApi.sendTx.mock.calls.at(-1)![0].tx_type;

describe('single builders', () => {
  it('a created order takes its client order index before the nonce and passes amounts as text', async () => {
    startNewTagWindow();
    await sendCreateOrder({ accountIndex: A, clientOrderIndex: 1, ...order });
    expect(steps).toEqual(['index', 'nonce']);
    const { name, args } = lastCall();
    expect(name).toBe('_signCreateOrder');
    expect(args).toEqual([A, 1, 9 * 2 ** 32 + Math.floor(Date.now() / 1000), '100', '12345', true, 0, 1, false, '0', -1, 20]);
    expect(sentType()).toBe(14);
  });

  it.each([
    [
      'cancel',
      () => sendCancelOrder({ accountIndex: A, marketId: 2, orderId: '9007199254740993' }),
      '_signCancelOrder',
      [A, 2, '9007199254740993', 20],
      15,
    ],
    ['cancel all', () => sendCancelAllOrders({ accountIndex: A, timeInForce: 1, time: 5 }), '_signCancelAllOrders', [A, 1, 5, 20], 16],
    [
      'modify',
      () => sendModifyOrder({ accountIndex: A, marketId: 2, orderId: 3, baseAmount: 4, price: 5, triggerPrice: 6 }),
      '_signModifyOrder',
      [A, 2, '3', 4, 5, 6, 20],
      17,
    ],
    ['sub-account', () => sends.sendCreateSubAccount({ accountIndex: A }), '_signCreateSubAccount', [A, 20], 9],
    [
      'create pool',
      () => sends.sendCreatePublicPool({ accountIndex: A, operatorFee: 1, initialTotalShares: 2, minOperatorShareRate: 3 }),
      '_signCreatePublicPool',
      [A, 1, 2, 3, 20],
      10,
    ],
    [
      'update pool',
      () => sends.sendUpdatePublicPool({ accountIndex: A, publicPoolIndex: 8, status: 1, operatorFee: 2, minOperatorShareRate: 3 }),
      '_signUpdatePublicPool',
      [A, 8, 1, 2, 3, 20],
      11,
    ],
    [
      'withdraw',
      () => sends.sendWithdraw({ accountIndex: A, assetId: 3, routeType: 0, assetAmount: '18446744073709551615' }),
      '_signWithdraw',
      [A, 3, 0, '18446744073709551615', 20],
      13,
    ],
    [
      'mint',
      () => sends.sendMintShares({ accountIndex: A, publicPoolIndex: 8, shareAmount: '10' }),
      '_signMintShares',
      [A, 8, '10', 20],
      18,
    ],
    ['burn', () => sends.sendBurnShares({ accountIndex: A, publicPoolIndex: 8, shareAmount: 10 }), '_signBurnShares', [A, 8, '10', 20], 19],
    [
      'leverage',
      () => sends.sendUpdateLeverage({ accountIndex: A, marketId: 1, initialMarginFraction: 500, marginMode: 1 }),
      '_signUpdateLeverage',
      [A, 1, 500, 1, 20],
      20,
    ],
    [
      'margin',
      () => sends.sendUpdateMargin({ accountIndex: A, marketId: 1, usdcAmount: 1_000_000, direction: 0 }),
      '_signUpdateMargin',
      [A, 1, 1_000_000, 0, 20],
      29,
    ],
    [
      'stake',
      () => sends.sendStakeAssets({ accountIndex: A, stakingPoolIndex: 4, shareAmount: '5' }),
      '_signStakeAssets',
      [A, 4, '5', 20],
      35,
    ],
    [
      'unstake',
      () => sends.sendUnstakeAssets({ accountIndex: A, stakingPoolIndex: 4, shareAmount: '5' }),
      '_signUnstakeAssets',
      [A, 4, '5', 20],
      36,
    ],
    [
      'account config',
      () => sends.sendUpdateAccountConfig({ accountIndex: A, accountTradingMode: 1 }),
      '_signUpdateAccountConfig',
      [A, 1, 20],
      41,
    ],
    [
      'asset config',
      () => sends.sendUpdateAccountAssetConfig({ accountIndex: A, assetIndex: 3, assetMarginMode: 1 }),
      '_signUpdateAccountAssetConfig',
      [A, 3, 1, 20],
      42,
    ],
    [
      'revoke',
      () => sendRevokePubKey({ accountIndex: A, signature: '0xw', nonce: 4, apiKeyIndex: 5 }),
      '_signRevokePubKey',
      [A, '0xw', 4, 5],
      8,
    ],
  ])('%s calls the module in its argument order and sends its type', async (_name, run, fn, args, type) => {
    await run();
    expect(lastCall()).toEqual({ name: fn, args });
    expect(sentType()).toBe(type);
  });

  it('a given apiKeyIndex chooses the slot whose nonce is fetched', async () => {
    await sends.sendCreateSubAccount({ accountIndex: A, apiKeyIndex: 6 });
    expect(ex.transactionApi.nextNonce).toHaveBeenLastCalledWith({ account_index: A, api_key_index: 6 });
  });

  it('a module refusal rejects with its text and sends nothing', async () => {
    signer.uninstall();
    signer = installFakeSigner({ _signUpdateLeverage: () => ({ error: 'InitialMarginFraction should not be larger than 10000' }) });
    await expect(sends.sendUpdateLeverage({ accountIndex: A, marketId: 1, initialMarginFraction: 20_000, marginMode: 0 })).rejects.toThrow(
      'InitialMarginFraction should not be larger than 10000',
    );
    expect(ex.transactionApi.sendTx).not.toHaveBeenCalled();
  });
});

describe('nonces of concurrent sends', () => {
  const place = () => sendCreateOrder({ accountIndex: A, clientOrderIndex: 0, ...order });

  it('an order whose nonce answer arrives after an earlier order executed still takes the next nonce', async () => {
    const x = strictExchange({ holdAnswers: true });
    signByNonce();
    const first = place();
    const second = place();
    await flush(); // both have asked; the exchange has counted nothing yet
    await x.answer(0);
    x.confirm(20);
    await first;
    await x.answer(1); // says 20: made before the first order executed
    x.confirm(21);
    await expect(second).resolves.toMatchObject({ hash: 'h21' });
    expect(x.posted).toEqual([20, 21]);
  });

  it('orders whose signing finishes out of order are posted in nonce order, each once the one before is answered', async () => {
    const x = strictExchange();
    let finishFirst!: () => void;
    signByNonce({ 20: new Promise<void>((r) => (finishFirst = r)) });
    const both = Promise.all([place(), place()]);
    await flush();
    expect(signer.calls.map((c) => c.args.at(-1))).toEqual([20, 21]);
    expect(x.posted).toEqual([]); // 21 is signed but waits for 20
    finishFirst();
    await flush();
    expect(x.posted).toEqual([20, 21]); // without waiting for 20 to be confirmed
    x.confirm(21);
    x.confirm(20);
    await expect(both).resolves.toMatchObject([{ hash: 'h20' }, { hash: 'h21' }]);
  });
});

// Sends whose earlier nonce fell through: the ones waiting behind it sign again with fresh
// nonces and run, the user sees the first failure's own reason, and nothing leaves a gap.
describe('nonces that fall through', () => {
  const place = () =>
    sendCreateOrder({ accountIndex: A, clientOrderIndex: 0, ...order }).then(
      (r) => r.hash,
      (e: { code?: number; message: string }) => `failed: ${e.code ?? e.message}`,
    );
  const fields = { accountIndex: A, toAccountIndex: 9, assetId: 3, fromRouteType: 0, toRouteType: 0, assetAmount: 500, usdcFee: 1 };
  const tick = () => vi.advanceTimersByTimeAsync(0);
  type Exchange = ReturnType<typeof strictExchange>;

  it.each<[string, number[], (x: Exchange) => Promise<unknown[]>, unknown[], number[]]>([
    [
      'an earlier order refused for margin',
      [],
      async (x) => {
        x.refuseNext(21700);
        return Promise.all([place(), place(), place()]);
      },
      ['failed: 21700', 'h20', 'h21'],
      [20, 20, 21],
    ],
    [
      'an earlier order refused for its nonce',
      [],
      async (x) => {
        x.refuseNext(21104);
        return Promise.all([place(), place(), place()]);
      },
      ['failed: 21104', 'h20', 'h21'],
      [20, 20, 21],
    ],
    [
      'a send taken but never run, which ends in "Tx Timeout"',
      [20],
      async () => {
        const first = place();
        await vi.advanceTimersByTimeAsync(FOLLOW_UP_LIMIT_MS + CONFIRM_TIMEOUT_MS);
        return [await first, await place()];
      },
      [`failed: ${TX_STATE_UNKNOWN}`, 'h20'],
      [20, 20],
    ],
    [
      'a wallet that refuses the transfer text while an order goes',
      [],
      async () => {
        let refuse!: () => void;
        const wallet = new Promise<string>((resolve) => (refuse = () => resolve('')));
        const transfer = prepareTransfer({ ...fields, signMessage: () => wallet }).catch((e: Error) => e.message);
        await tick();
        const placed = await place(); // the prompt holds nothing: the order is done before the wallet answers
        refuse();
        return [await transfer, placed];
      },
      ['Failed to sign message', 'h20'],
      [20],
    ],
  ])('%s', async (_name, expire, run, outcomes, posted) => {
    vi.useRealTimers();
    vi.useFakeTimers();
    vi.setSystemTime(1_700_000_000_000);
    const x = strictExchange({ autoConfirm: true, expire });
    signByNonce();
    expect(await run(x)).toEqual(outcomes);
    expect(x.posted.slice(0, posted.length)).toEqual(posted);
    // The next send takes the exchange's next nonce: no gap, no nonce used twice.
    const next = x.counted();
    expect(await place()).toBe(`h${next}`);
  });
});

describe('grouped orders', () => {
  it('one index per order in list order, then one nonce, 34 arguments for three orders', async () => {
    startNewTagWindow();
    await sendGroupedOrders({
      accountIndex: A,
      groupingType: 3,
      orders: [order, { ...order, orderType: 4, triggerPrice: 13000 }, { ...order, orderType: 2, triggerPrice: 11000 }],
    });
    // The first index digests the window's tag, the other two reuse it; the nonce comes after.
    expect(steps).toEqual(['index', 'nonce']);
    const { name, args } = lastCall();
    expect(name).toBe('_signCreateGroupedOrders');
    expect(args).toHaveLength(34);
    expect(args.slice(0, 3)).toEqual([A, 3, 3]);
    const indexes = [args[4], args[14], args[24]] as number[];
    expect([indexes[1] - indexes[0], indexes[2] - indexes[1]]).toEqual([2 ** 40, 2 ** 40]);
    expect(args.slice(23, 33)).toEqual([1, indexes[2], '100', '12345', true, 2, 1, false, '11000', -1]);
    expect(args[33]).toBe(20);
    expect(sentType()).toBe(28);
  });
});

describe('transfers', () => {
  it.each([
    ['0x00112233445566778899aabbccddeeff00112233', [0x00, 0x11, 0x22]],
    ['00112233445566778899aabbccddeeff00112233', [0x00, 0x11, 0x22]],
  ])('the memo of %s is its 20 bytes in written order, then 12 zeros', (address, head) => {
    const memo = addressMemo(address);
    expect(memo).toHaveLength(32);
    expect(memo.slice(0, 3)).toEqual(head);
    expect(memo[19]).toBe(0x33);
    expect(memo.slice(20)).toEqual(new Array(12).fill(0));
  });

  it('rejects a memo address that is not hex', () => {
    expect(() => addressMemo('0xnothex')).toThrow('invalid memo address');
  });

  const fields = { accountIndex: A, toAccountIndex: 9, assetId: 3, fromRouteType: 0, toRouteType: 0, assetAmount: 500, usdcFee: 1 };

  it('signs with the nonce the wallet text showed, reserved only once the wallet has signed', async () => {
    const signMessage = vi.fn(async (text: string) => (text ? '0xwallet' : ''));
    signer.uninstall();
    signer = installFakeSigner({ _getTransferTransaction: (args) => ({ body: `transfer nonce ${args[1]}` }) });
    const prepared = await prepareTransfer({ ...fields, targetAddress: '0x' + '11'.repeat(20), signMessage });
    expect(signMessage).toHaveBeenCalledWith('transfer nonce 20');
    await sendTransfer(prepared);
    const transfer = signer.calls.find((c) => c.name === '_signTransfer')!;
    expect(transfer.args).toEqual([A, '0xwallet', 20, 0, 9, 3, 0, 0, 500, 1, prepared.memo]);
    expect(ex.transactionApi.sendTx.mock.calls.map(([p]) => p.tx_type)).toEqual([12]);
  });

  // The prompt may never be answered: whatever the key sends meanwhile goes at once, and the
  // signed transfer then finds its nonce taken and sends nothing.
  it('an order placed while the wallet is asked goes at once; the signed transfer then sends nothing', async () => {
    const x = strictExchange({ autoConfirm: true });
    signByNonce();
    let answer!: (s: string) => void;
    const transfer = prepareTransfer({ ...fields, signMessage: () => new Promise<string>((r) => (answer = r)) });
    await flush();
    await expect(sendCancelOrder({ accountIndex: A, marketId: 1, orderId: 1 })).resolves.toMatchObject({ hash: 'h20' });
    answer('0xs');
    const prepared = await transfer;
    expect(prepared.nonce).toBe(20);
    await expect(sendTransfer(prepared)).rejects.toThrow(TRANSFER_NONCE_MOVED);
    expect(x.posted).toEqual([20]);
    await expect(sendCancelOrder({ accountIndex: A, marketId: 1, orderId: 1 })).resolves.toMatchObject({ hash: 'h21' });
  });

  it('a signed transfer whose turn comes after an earlier nonce fell through sends nothing', async () => {
    const x = strictExchange({ autoConfirm: true });
    let finishOrder!: () => void;
    signByNonce({ 20: new Promise<void>((r) => (finishOrder = r)) });
    x.refuseNext(21700);
    const first = sendCancelOrder({ accountIndex: A, marketId: 1, orderId: 1 }).catch((e: { code: number }) => e.code);
    await flush(); // 20 is reserved and signing, so the wallet's text shows 21
    const prepared = await prepareTransfer({ ...fields, signMessage: async () => '0xs' });
    expect(prepared.nonce).toBe(21);
    const transfer = sendTransfer(prepared).catch((e: Error) => e.message);
    await flush();
    finishOrder();
    expect([await first, await transfer]).toEqual([21700, TRANSFER_NONCE_MOVED]);
    expect(x.posted).toEqual([20]);
  });

  it('a transfer no wallet signed takes whatever nonce the key has next when it is sent', async () => {
    const x = strictExchange({ autoConfirm: true });
    signByNonce();
    const prepared = await prepareTransfer({ ...fields, toAccountIndex: A, toRouteType: 1 });
    expect(prepared.signature).toBe('');
    await sendCancelOrder({ accountIndex: A, marketId: 1, orderId: 1 });
    await expect(sendTransfer(prepared)).resolves.toMatchObject({ hash: 'h21' });
    expect(x.posted).toEqual([20, 21]);
  });

  it('an empty wallet signature fails with "Failed to sign message" before anything is signed or sent', async () => {
    await expect(prepareTransfer({ ...fields, signMessage: async () => '' })).rejects.toThrow('Failed to sign message');
    expect(signer.calls.map((c) => c.name)).toEqual(['_getTransferTransaction']);
    expect(ex.transactionApi.sendTx).not.toHaveBeenCalled();
    await sendCancelOrder({ accountIndex: A, marketId: 1, orderId: 1 });
    expect(lastCall().args.at(-1)).toBe(20);
  });

  it('a fast withdrawal posts the signed transfer with the address, unconfirmed', async () => {
    const prepared = await prepareTransfer({ ...fields, targetAddress: '0x' + '22'.repeat(20), signMessage: async () => '0xs' });
    await sendFastWithdraw({ ...prepared, toAddress: '0x' + '22'.repeat(20) });
    expect(ex.bridgeApi.fastwithdraw).toHaveBeenCalledWith({
      tx_info: expect.stringContaining('"Nonce"'),
      to_address: '0x' + '22'.repeat(20),
    });
    expect(ex.transactionApi.sendTx).not.toHaveBeenCalled();
  });
});

it('account metadata goes as JSON text with key slot 0', async () => {
  await saveAccountMetadata({ targetAccountIndex: 8, masterAccountIndex: A, name: 'n', description: 'd' });
  expect(ex.transactionApi.setAccountMetadata).toHaveBeenCalledWith({
    target_account_index: 8,
    master_account_index: A,
    metadata: '{"name":"n","description":"d"}',
    api_key_index: 0,
  });
});
