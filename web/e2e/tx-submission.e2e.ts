// Transaction submission in headless Chromium. The first suite drives the real bundle and the
// real signer.wasm against a routed stand-in of the exchange's REST answers; the second runs the
// same roads against the local exchange, once it verifies and executes signed transactions.
import { existsSync, rmSync } from 'node:fs';
import { resolve } from 'node:path';
import { afterAll, beforeAll, describe, expect, test } from 'vitest';
import type { Browser, Page, Route } from 'playwright-core';
import { launchBrowser, openPage } from './harness/browser';
import { BINARY, CONTROL_PORT, EXCHANGE_PORT, exchangeAvailable, startExchange, type TestExchange } from './harness/exchange';
import { serveDist, type StaticServer } from './harness/staticServer';
import { buildTxPage } from '../tx/testing/txPageHarness.mjs';

const WASM = resolve(__dirname, '../../build/wasm/signer/signer.wasm');
// A missing build or exchange fails these suites; it never skips them.
const MISSING_WASM = `signer.wasm is not built (${WASM}): build it with the wasm CMake tree before running these tests`;

// A throw-away wallet key for tests only.
const TEST_WALLET_KEY = '0x59c6995e998f97a5a0044966f0945389dc9e86dae88c7a8412f4603b6b78690d';
const ROUTED_ORIGIN = 'http://exchange.test';
const ACCOUNT = 5;

type TxPage = Record<string, any>;
declare const txPage: TxPage;

let browser: Browser;
beforeAll(async () => {
  if (!existsSync(WASM)) throw new Error(MISSING_WASM);
  browser = await launchBrowser();
});
afterAll(async () => {
  await browser?.close();
});

async function servePage(origin: string, streamUrl = ''): Promise<{ site: StaticServer; dir: string }> {
  const dir = await buildTxPage(WASM, { VITE_EXCHANGE_ORIGIN: origin, VITE_STREAM_URL: streamUrl });
  return { site: await serveDist(dir), dir };
}

/** What the routed stand-in has been sent, and the key it shows at the slot. */
interface Routed {
  sent: { type: number; info: Record<string, unknown> }[];
  batches: { types: number[]; infos: Record<string, unknown>[] }[];
  nonce: number;
  shownKey: string;
  lookups: string[];
}

async function routeExchange(page: Page): Promise<Routed> {
  const state: Routed = { sent: [], batches: [], nonce: 0, shownKey: '0x' + '0'.repeat(80), lookups: [] };
  const json = (route: Route, body: unknown, status = 200) =>
    route.fulfill({ status, contentType: 'application/json', headers: { 'access-control-allow-origin': '*' }, body: JSON.stringify(body) });
  await page.route(`${ROUTED_ORIGIN}/**`, async (route) => {
    const request = route.request();
    const url = new URL(request.url());
    if (request.method() === 'OPTIONS') {
      return route.fulfill({
        status: 204,
        headers: { 'access-control-allow-origin': '*', 'access-control-allow-headers': '*', 'access-control-allow-methods': '*' },
      });
    }
    const form = new URLSearchParams(request.postData() ?? '');
    switch (url.pathname) {
      case '/api/v1/nextNonce':
        return json(route, { code: 200, nonce: state.nonce });
      case '/api/v1/sendTx': {
        const info = JSON.parse(form.get('tx_info')!) as Record<string, unknown>;
        state.sent.push({ type: Number(form.get('tx_type')), info });
        if (form.get('price_protection') !== 'false') return json(route, { code: 20001, message: 'price_protection' }, 400);
        if (info.Nonce !== state.nonce) return json(route, { code: 21104, message: 'invalid nonce' }, 400);
        state.nonce++;
        // The exchange shows a registered key as hex; the transaction carries it in base64.
        if (Number(form.get('tx_type')) === 8) state.shownKey = Buffer.from(String(info.PubKey), 'base64').toString('hex');
        return json(route, { code: 200, tx_hash: '' });
      }
      case '/api/v1/sendTxBatch': {
        const infos = (JSON.parse(form.get('tx_infos')!) as string[]).map((t) => JSON.parse(t) as Record<string, unknown>);
        state.batches.push({ types: JSON.parse(form.get('tx_types')!) as number[], infos });
        state.nonce += infos.length;
        return json(route, { code: 200 });
      }
      case '/api/v1/apikeys':
        return json(route, { code: 200, api_keys: [{ account_index: ACCOUNT, api_key_index: 4, nonce: 0, public_key: state.shownKey }] });
      case '/api/v1/tx':
        state.lookups.push(url.searchParams.get('value')!);
        return json(route, { code: 200, hash: url.searchParams.get('value'), status: 3, event_info: '{"i":77}', type: 14, info: '' });
      default:
        return json(route, { code: 29404, message: 'not routed' }, 404);
    }
  });
  return state;
}

describe('web/tx in the browser, against a routed exchange', () => {
  let site: StaticServer;
  let dir: string;
  beforeAll(async () => ({ site, dir } = await servePage(ROUTED_ORIGIN)));
  afterAll(async () => {
    await site?.close();
    if (dir) rmSync(dir, { recursive: true, force: true });
  });

  test('a key is made with a wallet and registered; an order, a cancel and a batch are signed, sent and confirmed; a dropped push is settled by lookup', async () => {
    const { page, console } = await openPage(browser);
    const routed = await routeExchange(page);
    await page.goto(site.url + '/');
    const result = await page.evaluate(
      async ({ key, account }) => {
        const { tx, notifyTxListeners, testWallet } = txPage;
        const wallet = testWallet(key);
        // The page signs with slot 4: the registered key becomes its signer.
        localStorage.setItem('apiKeyIndex', '4');
        const created = await tx.createApiKey({ accountIndex: account, apiKeyIndex: 4 }, wallet.signMessage);
        await tx.registerApiKey(
          { accountIndex: account, apiKeyIndex: 4, message: created.body, nonce: created.nonce, pk: created.pk, seed: created.seed },
          { signMessage: wallet.signMessage },
        );
        tx.setRegisteredCache(account, true);
        const token = await tx.getAuthToken(account);

        // The stand-in exchange "executes" what it accepted by pushing the hash signed for that nonce.
        // (Wrapped once the module has published its functions.)
        const w = window as unknown as Record<string, (...a: unknown[]) => () => Promise<Record<string, unknown>>>;
        const hashOfNonce = new Map<number, string>();
        for (const name of ['_signCreateOrder', '_signCancelOrder', '_signModifyOrder']) {
          const original = w[name];
          w[name] = (...args: unknown[]) => {
            const deferred = original(...args);
            return () => deferred().then((r) => (hashOfNonce.set(args.at(-1) as number, r.txHash as string), r));
          };
        }
        let dropPushes = false;
        const pushLater = (hash: string | undefined) => setTimeout(() => notifyTxListeners({ hash, status: 3, event_info: '{"i":1}' }), 5);
        const api = txPage.apiRegistry.transactionApi;
        const sendTx = api.sendTx.bind(api);
        api.sendTx = async (p: { tx_info: string }) => {
          const answer = await sendTx(p);
          if (!dropPushes) pushLater(hashOfNonce.get(JSON.parse(p.tx_info).Nonce));
          return answer;
        };
        const sendTxBatch = api.sendTxBatch.bind(api);
        api.sendTxBatch = async (p: { tx_infos: string }) => {
          const answer = await sendTxBatch(p);
          const nonces = (JSON.parse(p.tx_infos) as string[]).map((t) => JSON.parse(t).Nonce as number);
          for (const nonce of nonces.reverse()) pushLater(hashOfNonce.get(nonce));
          return answer;
        };

        const order = {
          accountIndex: account,
          orderBookIndex: 0,
          baseAmount: 100,
          price: 12345,
          isAsk: false,
          orderType: 0,
          timeInForce: 1,
          reduceOnly: false,
          triggerPrice: 0,
          orderExpiry: -1,
        };
        const both = await Promise.all([tx.sendCreateOrder(order), tx.sendCreateOrder(order)]);
        const cancel = await tx.sendCancelOrder({ accountIndex: account, marketId: 0, orderId: '281474976710655' });
        const batch = await tx.sendOrderBatch(account, [
          { type: 'create', params: order },
          { type: 'cancel', params: { marketId: 0, orderId: 5 } },
          { type: 'modify', params: { marketId: 0, orderId: 6, baseAmount: 50, price: 12000, triggerPrice: 0 } },
        ]);
        dropPushes = true;
        const started = performance.now();
        const lookedUp = await tx.sendCancelOrder({ accountIndex: account, marketId: 0, orderId: 9 });
        return {
          created: { pk: created.pk, seedLength: created.seed.length, nonce: created.nonce },
          token: token?.token,
          confirmed: [...both, cancel, ...batch].map((r) => (r.hash === undefined ? String(r) : 'ok')),
          lookedUp: { hash: lookedUp.hash, event_info: lookedUp.event_info, waitedMs: performance.now() - started },
          lastHash: hashOfNonce.get(7),
        };
      },
      { key: TEST_WALLET_KEY, account: ACCOUNT },
    );

    expect(console.filter((l) => l.startsWith('pageerror'))).toEqual([]);
    expect(result.created.pk).toMatch(/^[0-9a-f]{80}$/);
    expect(result.created.seedLength).toBe(264);
    // The key change is the first transaction: type 8, wallet-signed, for slot 4 with the new key.
    expect(routed.sent[0]).toMatchObject({ type: 8, info: { AccountIndex: ACCOUNT, ApiKeyIndex: 4, Nonce: 0 } });
    expect(String(routed.sent[0].info.L1Sig)).toMatch(/^0x[0-9a-f]{130}$/);
    expect(result.token).toMatch(new RegExp(`^\\d+:${ACCOUNT}:4:[0-9a-f]{160}$`));
    expect(result.confirmed).toEqual(['ok', 'ok', 'ok', 'ok', 'ok', 'ok']);
    // Two orders placed in the same tick took different nonces; every later transaction the next one.
    const orders = routed.sent.slice(1, 3).map((s) => s.info);
    expect(orders.map((o) => o.Nonce).sort()).toEqual([1, 2]);
    expect(orders[0].ClientOrderIndex).not.toBe(orders[1].ClientOrderIndex);
    expect(routed.sent[3]).toMatchObject({ type: 15, info: { Nonce: 3, Index: 281474976710655 } });
    expect(routed.batches[0].types).toEqual([14, 15, 17]);
    expect(routed.batches[0].infos.map((i) => i.Nonce)).toEqual([4, 5, 6]);
    for (const { info } of routed.sent.slice(1)) expect(String(info.Sig)).toHaveLength(108);
    expect(result.lookedUp).toMatchObject({ hash: result.lastHash, event_info: '{"i":77}' });
    expect(result.lookedUp.waitedMs).toBeGreaterThanOrEqual(15_000);
    expect(routed.lookups).toEqual([result.lastHash]);
  });
});

describe('web/tx in the browser, against the local exchange', () => {
  let exchange: TestExchange;
  let site: StaticServer;
  let dir: string;
  beforeAll(async () => {
    if (!exchangeAvailable()) throw new Error(`the local exchange is not built (${BINARY})`);
    try {
      exchange = await startExchange(7);
    } catch (error) {
      throw new Error(`the local exchange did not start (${(error as Error).message}; is another suite holding port ${EXCHANGE_PORT}?)`);
    }
    const probe = await fetch(`${exchange.origin}/api/v1/sendTx`, {
      method: 'POST',
      body: new URLSearchParams({ tx_type: '14', tx_info: '{}' }),
    });
    if (probe.status === 501) throw new Error('the local exchange does not verify or execute signed transactions (sendTx answers 501)');
    ({ site, dir } = await servePage(`http://127.0.0.1:${EXCHANGE_PORT}`, `ws://127.0.0.1:${EXCHANGE_PORT}/stream`));
  });
  afterAll(async () => {
    await site?.close();
    await exchange?.stop();
    if (dir) rmSync(dir, { recursive: true, force: true });
  });

  test('a key is made and registered, orders are confirmed from the stream, and from a lookup when the push is dropped', async () => {
    const { page, console } = await openPage(browser);
    await page.goto(site.url + '/');
    const result = await page.evaluate(
      async ({ key, control, stream }) => {
        const { tx, testWallet, followAccountTxs, apiRegistry } = txPage;
        const wallet = testWallet(key);
        const { sub_accounts: accounts } = await apiRegistry.accountApi.accountsByL1Address({ l1_address: wallet.address });
        const account = accounts?.[0]?.index as number | undefined;
        if (account === undefined) throw new Error('the local exchange has no account for the test wallet');
        localStorage.setItem('apiKeyIndex', '4');
        const created = await tx.createApiKey({ accountIndex: account, apiKeyIndex: 4 }, wallet.signMessage);
        await tx.registerApiKey(
          { accountIndex: account, apiKeyIndex: 4, message: created.body, nonce: created.nonce, pk: created.pk, seed: created.seed },
          { signMessage: wallet.signMessage },
        );
        tx.setRegisteredCache(account, true);
        const token = await tx.getAuthToken(account);
        await followAccountTxs(stream, account, token.token);
        const order = {
          accountIndex: account,
          orderBookIndex: 0,
          baseAmount: 100,
          price: 100000,
          isAsk: false,
          orderType: 0,
          timeInForce: 1,
          reduceOnly: false,
          triggerPrice: 0,
          orderExpiry: -1,
        };
        const both = await Promise.all([tx.sendCreateOrder(order), tx.sendCreateOrder(order)]);
        const indexes = both.map((r: { event_info: string }) => JSON.parse(r.event_info).i ?? JSON.parse(r.event_info).to?.i);
        const cancel = await tx.sendCancelOrder({ accountIndex: account, marketId: 0, orderId: indexes[0] });
        const batch = await tx.sendOrderBatch(account, [
          { type: 'create', params: order },
          { type: 'cancel', params: { marketId: 0, orderId: indexes[1] } },
        ]);
        // A burst of orders whose nonce answers and signatures come back late and out of turn:
        // every other nonce answer is held 400 ms (so it may arrive after earlier orders were
        // confirmed), every other signature 300 ms. The exchange takes the key's nonces only in order.
        const api = apiRegistry.transactionApi;
        const w = window as unknown as Record<string, (...a: unknown[]) => () => Promise<unknown>>;
        const [nextNonce, signCreateOrder] = [api.nextNonce, w._signCreateOrder];
        const later = <T>(value: T, ms: number) => new Promise<T>((ok) => setTimeout(() => ok(value), ms));
        let asked = 0;
        let signed = 0;
        api.nextNonce = async (p: unknown) => {
          const k = asked++;
          return later(await nextNonce.call(api, p), k % 2 === 0 ? 400 : 0);
        };
        w._signCreateOrder = (...args: unknown[]) => {
          const deferred = signCreateOrder(...args);
          const k = signed++;
          return () => deferred().then((r) => later(r, k % 2 === 0 ? 300 : 0));
        };
        const burst = await Promise.allSettled(Array.from({ length: 6 }, () => tx.sendCreateOrder(order)));
        [api.nextNonce, w._signCreateOrder] = [nextNonce, signCreateOrder];
        const burstNonces = burst.map((r) => (r.status === 'fulfilled' ? Number(r.value.nonce) : String(r.reason)));
        await fetch(`${control}/faults/updates?drop=true`, { method: 'POST' });
        const started = performance.now();
        const lookedUp = await tx.sendCreateOrder(order);
        return {
          ok: [...both, cancel, ...batch, lookedUp].every((r: { hash?: string }) => typeof r.hash === 'string'),
          burstNonces,
          waitedMs: performance.now() - started,
        };
      },
      { key: TEST_WALLET_KEY, control: `http://127.0.0.1:${CONTROL_PORT}`, stream: `ws://127.0.0.1:${EXCHANGE_PORT}/stream` },
    );
    expect(console.filter((l) => l.startsWith('pageerror'))).toEqual([]);
    expect(result).toMatchObject({ ok: true });
    // Every order of the burst executed, each with its own nonce.
    const nonces = result.burstNonces;
    expect(nonces.filter((n) => typeof n !== 'number')).toEqual([]);
    const sorted = (nonces as number[]).slice().sort((a, b) => a - b);
    expect(sorted).toEqual(sorted.map((_, i) => sorted[0] + i));
    expect(result.waitedMs).toBeGreaterThanOrEqual(15_000);
  });

  test('an order the exchange refuses for its nonce: the orders queued behind it sign again and execute', async () => {
    const control = `http://127.0.0.1:${CONTROL_PORT}`;
    await fetch(`${control}/faults/reset`, { method: 'POST' });
    const { page, console } = await openPage(browser);
    await page.goto(site.url + '/');
    const result = await page.evaluate(
      async ({ key, stream, control }) => {
        const { tx, testWallet, followAccountTxs, apiRegistry } = txPage;
        const wallet = testWallet(key);
        const { sub_accounts: accounts } = await apiRegistry.accountApi.accountsByL1Address({ l1_address: wallet.address });
        const account = accounts[0].index as number;
        localStorage.setItem('apiKeyIndex', '4');
        const created = await tx.createApiKey({ accountIndex: account, apiKeyIndex: 4 }, wallet.signMessage);
        await tx.registerApiKey(
          { accountIndex: account, apiKeyIndex: 4, message: created.body, nonce: created.nonce, pk: created.pk, seed: created.seed },
          { signMessage: wallet.signMessage },
        );
        tx.setRegisteredCache(account, true);
        const token = await tx.getAuthToken(account);
        await followAccountTxs(stream, account, token.token);
        const api = apiRegistry.transactionApi;
        const { nonce: start } = await api.nextNonce({ account_index: account, api_key_index: 4 });
        // The next post is refused with the nonce code before the exchange looks at it.
        await fetch(`${control}/faults/rest?path=/api/v1/sendTx&status=400`, {
          method: 'POST',
          body: '{"code":21104,"message":"invalid nonce"}',
        });
        // The first post goes out late, so the two orders after it are signed and waiting.
        const sendTx = api.sendTx;
        let posts = 0;
        api.sendTx = async (p: unknown) => {
          if (posts++ === 0) await new Promise((ok) => setTimeout(ok, 300));
          return sendTx.call(api, p);
        };
        const order = {
          accountIndex: account,
          orderBookIndex: 0,
          baseAmount: 100,
          price: 100000,
          isAsk: false,
          orderType: 0,
          timeInForce: 1,
          reduceOnly: false,
          triggerPrice: 0,
          orderExpiry: -1,
        };
        const outcomes = await Promise.allSettled([0, 1, 2].map(() => tx.sendCreateOrder(order)));
        api.sendTx = sendTx;
        return {
          account,
          start,
          outcomes: outcomes.map((o) => (o.status === 'fulfilled' ? { hash: o.value.hash } : { code: o.reason?.code })),
        };
      },
      { key: TEST_WALLET_KEY, stream: `ws://127.0.0.1:${EXCHANGE_PORT}/stream`, control },
    );
    expect(console.filter((l) => l.startsWith('pageerror'))).toEqual([]);
    // The first shows its own refusal; the other two are not dragged down with it.
    const [first, ...later] = result.outcomes as { hash?: string; code?: number }[];
    expect(first).toEqual({ code: 21104 });
    expect(later.every((o) => typeof o.hash === 'string')).toBe(true);
    // The exchange executed both, on consecutive nonces right after the refused one.
    const rest = exchange.origin + '/api/v1';
    for (const { hash } of later) {
      const record = (await (await fetch(`${rest}/tx?by=hash&value=${hash}`)).json()) as { status: number };
      expect(record.status).toBe(2);
    }
    const next = (await (await fetch(`${rest}/nextNonce?account_index=${result.account}&api_key_index=4`)).json()) as { nonce: number };
    expect(next.nonce).toBe((result.start as number) + 2);
  });
});
