// In headless Chromium: a page loads signer.wasm through the runtime object it finds on the
// window, and signs a create-order transaction with the published functions.
import { existsSync } from 'node:fs';
import { resolve } from 'node:path';
import { afterAll, beforeAll, expect, test } from 'vitest';
import type { Browser } from 'playwright-core';
import { launchBrowser, openPage } from './harness/browser';
import { serveSignerPage } from '../tx/runtime/pageHarness.mjs';

const WASM = resolve(__dirname, '../../build/wasm/signer/signer.wasm');
// A missing module is a failed suite, never a skipped one.
const MISSING = `signer.wasm is not built (${WASM}): build it with the wasm CMake tree before running this test`;

let browser: Browser;
let site: { url: string; close(): Promise<void> };

beforeAll(async () => {
  if (!existsSync(WASM)) throw new Error(MISSING);
  site = await serveSignerPage(WASM);
  browser = await launchBrowser();
});
afterAll(async () => {
  await browser?.close();
  await site?.close();
});

test('the page loads the module through the runtime object and signs an order', async () => {
  const { page, console } = await openPage(browser);
  await page.goto(site.url + '/');
  const result = await page.evaluate(async () => {
    type Deferred = () => Promise<Record<string, unknown>>;
    const w = window as unknown as Record<string, unknown>;
    const Runtime = w.QuorlinSignerRuntime as new () => { importObject: WebAssembly.Imports; run(i: WebAssembly.Instance): void };
    const runtime = new Runtime();
    const { instance } = await WebAssembly.instantiateStreaming(fetch('/signer.wasm'), runtime.importObject);
    runtime.run(instance);
    const fn = (name: string) => w[name] as (...args: unknown[]) => Deferred;
    const client = await fn('_createClient')('0x' + '11'.repeat(32), 304, 42, 0, 0)();
    const expiry = Date.now() + 3_600_000;
    const signed = await fn('_signCreateOrder')(42, 1, 7, '250', '31000', 0, 0, 1, false, '0', expiry, 3)();
    const missing = await fn('_signCreateOrder')(43, 1, 7, '250', '31000', 0, 0, 1, 0, '0', expiry, 3)();
    return { client, signed, missing, expiry };
  });
  expect(console).toContain('Webassembly Started');
  expect(console.filter((l) => l.startsWith('pageerror'))).toEqual([]);
  expect(result.client).toMatchObject({ success: true, pubKeySuccess: true });
  expect(result.signed.txHash).toMatch(/^[0-9a-f]{80}$/);
  const info = JSON.parse(result.signed.txInfo as string);
  expect(info).toMatchObject({
    AccountIndex: 42,
    ApiKeyIndex: 0,
    MarketIndex: 1,
    ClientOrderIndex: 7,
    BaseAmount: 250,
    Price: 31000,
    IsAsk: 0,
    Type: 0,
    TimeInForce: 1,
    ReduceOnly: 0,
    TriggerPrice: 0,
    OrderExpiry: result.expiry,
    Nonce: 3,
    L2TxAttributes: null,
  });
  expect(info.Sig).toHaveLength(108);
  expect(result.missing).toEqual({ error: 'client is not created for the account index 43' });
});
