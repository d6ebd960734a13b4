// The 27 published functions called from Node against the real signer.wasm: results,
// deferred calls, and bad calls that must come back as error objects without trapping.
import { existsSync, readFileSync } from 'node:fs';
import { resolve } from 'node:path';
import { beforeAll, describe, expect, it } from 'vitest';
import {
  MODULE_FAILURE_PREFIX,
  SIGNER_FUNCTION_NAMES,
  instantiateSigner,
  installSignerRuntime,
  SignerRuntime,
  type SignerFunction,
  type SignerResult,
} from './index';

const WASM = resolve(__dirname, '../../../build/wasm/signer/signer.wasm');
// A missing module is a failed suite, never a skipped one.
const MISSING = `signer.wasm is not built (${WASM}): build it with the wasm CMake tree before running these tests`;

const SEED = '0x' + 'ab'.repeat(32);
const ACCOUNT = 25;
const NOW_MS = Date.now();
const EXPIRY = NOW_MS + 3_600_000;

type Page = Record<string, SignerFunction>;
let page: Page;
let logged: string[];
let runtime: SignerRuntime;

async function call(name: string, ...args: unknown[]): Promise<SignerResult> {
  return page[name](...args)();
}

function txInfo(r: SignerResult): Record<string, unknown> {
  expect(r.error).toBeUndefined();
  return JSON.parse(r.txInfo as string) as Record<string, unknown>;
}

// One good call per function, in publication order.
const GOOD_CALLS: Record<string, unknown[]> = {
  _createClient: [SEED, 304, ACCOUNT, 0, 4],
  _signChangePubKey: [ACCOUNT, 'deadbeef', 1, 4],
  _signRevokePubKey: [ACCOUNT, '0xdeadbeef', 1, 5],
  _signCreateSubAccount: [ACCOUNT, 1],
  _signCreatePublicPool: [ACCOUNT, 1000, 1_000_000, 100, 1],
  _signUpdatePublicPool: [ACCOUNT, 2 ** 47, 1, 1000, 100, 1],
  _signCreateOrder: [ACCOUNT, 1, 11, '1000', '4294967295', 1, 0, 1, 0, '0', EXPIRY, 1],
  _signCancelOrder: [ACCOUNT, 1, '1152921504606846975', 1],
  _signWithdraw: [ACCOUNT, 3, 0, '1000000', 1],
  _signCancelAllOrders: [ACCOUNT, 1, NOW_MS + 60_000, 1],
  _signModifyOrder: [ACCOUNT, 1, 123456, 10, 20, 0, 1],
  _signTransfer: [ACCOUNT, '0x01', 1, 4, 26, 3, 0, 0, 100, 0, [1, 2, 3]],
  _signMintShares: [ACCOUNT, 2 ** 47, '10', 1],
  _signBurnShares: [ACCOUNT, 2 ** 47, '10', 1],
  _signUpdateLeverage: [ACCOUNT, 1, 500, 0, 1],
  _signUpdateMargin: [ACCOUNT, 1, -5, 0, 1],
  _signUpdateAccountConfig: [ACCOUNT, 1, 1],
  _signUpdateAccountAssetConfig: [ACCOUNT, 3, 1, 1],
  _signCreateGroupedOrders: [
    ACCOUNT,
    1,
    2,
    1,
    1,
    '100',
    '50',
    false,
    0,
    1,
    false,
    '0',
    EXPIRY,
    1,
    2,
    '0',
    '40',
    true,
    2,
    0,
    true,
    '45',
    EXPIRY,
    1,
  ],
  _getChangePubKeyTransaction: [ACCOUNT, 1, 4],
  _getRevokePubKeyTransaction: [ACCOUNT, 1, 4],
  _getTransferTransaction: [ACCOUNT, 1, 4, 26, 3, 0, 0, 100, 0, []],
  _getAirdropAllocationMessage: [ACCOUNT, 'a:1'],
  _createAuthToken: [ACCOUNT, 4],
  _signCreateStakingPool: [0, 10_000_000_000, 10, 1],
  _signStakeAssets: [ACCOUNT, 2 ** 47, '10', 1],
  _signUnstakeAssets: [ACCOUNT, 2 ** 47, '10', 1],
  _getApiKeyPrivateKey: [ACCOUNT],
  _createClientFromPrivateKey: ['07'.padStart(80, '0'), 304, ACCOUNT + 1, 0, 4],
};

describe('signer.wasm from Node', () => {
  beforeAll(async () => {
    if (!existsSync(WASM)) throw new Error(MISSING);
    logged = [];
    page = {};
    runtime = await instantiateSigner(readFileSync(WASM), {
      target: page,
      console: { log: (...a: unknown[]) => logged.push(a.join(' ')), error: (...a: unknown[]) => logged.push(a.join(' ')) },
    });
    // The staking pool can only be created by the treasury account 0.
    await call('_createClient', SEED, 304, 0, 0, 0);
  });

  it('starts, says so, and publishes the 29 functions in order', () => {
    expect(logged).toContain('Webassembly Started');
    expect(Object.getOwnPropertyNames(page).filter((n) => n.startsWith('_'))).toEqual([...SIGNER_FUNCTION_NAMES]);
    expect(SIGNER_FUNCTION_NAMES).toHaveLength(29);
  });

  it('answers every function with its result object', async () => {
    for (const name of SIGNER_FUNCTION_NAMES) {
      const r = await call(name, ...GOOD_CALLS[name]);
      expect(r.error, name).toBeUndefined();
      if (name.startsWith('_sign')) {
        expect(r.txHash, name).toMatch(/^[0-9a-f]{80}$/);
        expect(JSON.parse(r.txInfo as string).Sig, name).toHaveLength(108);
      }
    }
  });

  it('signs a create-order transaction with the typed values', async () => {
    const r = await call('_signCreateOrder', ...GOOD_CALLS._signCreateOrder);
    const info = txInfo(r);
    expect(Object.keys(info)).toEqual([
      'AccountIndex',
      'ApiKeyIndex',
      'MarketIndex',
      'ClientOrderIndex',
      'BaseAmount',
      'Price',
      'IsAsk',
      'Type',
      'TimeInForce',
      'ReduceOnly',
      'TriggerPrice',
      'OrderExpiry',
      'ExpiredAt',
      'Nonce',
      'Sig',
      'L2TxAttributes',
    ]);
    expect(info).toMatchObject({ AccountIndex: ACCOUNT, ApiKeyIndex: 4, Price: 4294967295, BaseAmount: 1000, IsAsk: 1, Nonce: 1 });
    expect(info.ExpiredAt as number).toBeGreaterThanOrEqual(NOW_MS + 599_000);
  });

  it('keeps the private key inside and answers the client and token objects', async () => {
    const client = await call('_createClient', SEED, 304, 40, 7, 4);
    expect(Object.keys(client)).toEqual(['success', 'pk', 'pubKeySuccess', 'body']);
    expect(client.body).toContain('nonce: 0x0000000000000007\naccount index: 0x0000000000000028');
    const token = await call('_createAuthToken', 40, 3);
    expect(token.token).toBe(`${token.deadline}:40:3:${token.signature}`);
    expect(token.signature).toMatch(/^[0-9a-f]{160}$/);
  });

  it('runs each deferred call anew, with the same nonce, after the call has returned', async () => {
    const deferred = page._signCreateSubAccount(ACCOUNT, 9);
    let settled = false;
    const first = deferred().then((r) => ((settled = true), r));
    expect(settled).toBe(false);
    const [a, b] = await Promise.all([first, deferred()]);
    expect(txInfo(a).Nonce).toBe(9);
    expect(txInfo(b).Nonce).toBe(9);
    expect(a.txInfo).not.toBe(b.txInfo);
  });

  it('resolves an error object for a missing client, before any work', async () => {
    expect(await call('_signCancelOrder', 7, 1, '5', 0)).toEqual({ error: 'client is not created for the account index 7' });
  });

  it('keeps memos to 32 bytes and puts 0x in front of wallet signatures', async () => {
    const memo = Array.from({ length: 40 }, (_, i) => i);
    const info = txInfo(await call('_signTransfer', ACCOUNT, 'abcd', 1, 4, 26, 3, 0, 0, 100, 0, memo));
    expect(info.Memo).toEqual(memo.slice(0, 32));
    expect(info.L1Sig).toBe('0xabcd');
  });

  it('refuses narrowing instead of signing another value', async () => {
    const order = [...GOOD_CALLS._signCreateOrder];
    order[4] = '4294967297';
    expect(await call('_signCreateOrder', ...order)).toEqual({ error: 'price is out of range' });
    expect(await call('_signCancelOrder', ACCOUNT, 1, 2 ** 53 + 2, 1)).toEqual({ error: 'orderIndex is out of range' });
    expect(await call('_signWithdraw', ACCOUNT, 3, 0, '-5', 1)).toEqual({ error: 'assetAmount is out of range' });
  });

  it('turns every bad call into an error object without trapping the module', async () => {
    const bad: unknown[][] = [
      [],
      [{}],
      [Symbol('x')],
      [10n],
      [ACCOUNT, () => 1, {}, [], null, undefined],
      [ACCOUNT, 'x'.repeat(100_000), Infinity, -Infinity, NaN, 1e308, -1e308, 2 ** 70],
      [ACCOUNT, ...Array.from({ length: 40 }, () => 2 ** 40)],
      [ACCOUNT, ...Array.from({ length: 40 }, () => -1)],
    ];
    const alwaysBad = 4; // the first sets fail on the first argument of every function
    for (const name of SIGNER_FUNCTION_NAMES) {
      for (const [i, args] of bad.entries()) {
        const r = await call(name, ...args);
        if (i < alwaysBad) expect(typeof r.error, `${name} bad set ${i}`).toBe('string');
        if (r.error !== undefined) expect(r.error as string, `${name} bad set ${i}`).not.toMatch(new RegExp('^' + MODULE_FAILURE_PREFIX));
      }
      // Fewer arguments than the function takes is always refused.
      const short = GOOD_CALLS[name].slice(0, -1);
      expect((await call(name, ...short)).error, name).toMatch(/is missing$/);
    }
    expect(await call('_getAirdropAllocationMessage', ACCOUNT, 'x'.repeat(5 * 1024 * 1024))).toEqual({
      error: 'arguments are too large',
    });
    // Still alive and signing.
    expect(txInfo(await call('_signCreateOrder', ...GOOD_CALLS._signCreateOrder)).Price).toBe(4294967295);
  });

  it('reads its answers through memory the call itself grew', async () => {
    const before = runtime.memoryBytes();
    const allocations = 'a:1,'.repeat(512 * 1024);
    const r = await call('_getAirdropAllocationMessage', ACCOUNT, allocations);
    expect(runtime.memoryBytes()).toBeGreaterThan(before);
    expect(r.message as string).toContain(`allocations: ${allocations}\n`);
    expect(txInfo(await call('_signCreateOrder', ...GOOD_CALLS._signCreateOrder)).Price).toBe(4294967295);
  });

  it('installs the runtime object on the window', () => {
    const win = {} as Record<string, unknown>;
    installSignerRuntime(win);
    expect(win.QuorlinSignerRuntime).toBe(SignerRuntime);
    expect(runtime.memoryBytes()).toBeGreaterThan(0);
  });
});
