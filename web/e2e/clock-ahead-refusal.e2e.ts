// A trader whose computer clock runs two hours ahead places a limit order from the order panel:
// the page signs it to expire ten minutes after its own clock, the local exchange refuses that
// expiry, and the trader reads the advice to check the system time. Nothing reaches the book:
// the exchange spent no nonce of the account.
import { existsSync, mkdirSync } from 'node:fs';
import { resolve } from 'node:path';
import { afterAll, beforeAll, describe, expect, test } from 'vitest';
import type { Browser, Page } from 'playwright-core';
import { launchBrowser, openPage } from './harness/browser';
import { exchangeAvailable, startExchange, type TestExchange } from './harness/exchange';
import { E2E_DIST, serveDist, type StaticServer } from './harness/staticServer';
import { signIn } from './harness/tradePage';

const SHOTS = resolve(__dirname, '../test-results');
const ADVICE = 'Transaction expiration is not valid. Maybe your system date & time is not set correctly';
let browser: Browser | undefined;
let site: StaticServer | undefined;
let exchange: TestExchange | undefined;
let page: Page | undefined;

beforeAll(async () => {
  expect(existsSync(resolve(E2E_DIST, 'index.html')), `the e2e front end is built in ${E2E_DIST}`).toBe(true);
  expect(exchangeAvailable(), 'the local exchange is built').toBe(true);
  exchange = await startExchange(7);
  site = await serveDist();
  browser = await launchBrowser();
  page = (await openPage(browser)).page;
  await signIn(page, site.url);
}, 120_000);

afterAll(async () => {
  await browser?.close();
  await site?.close();
  await exchange?.stop();
});

const p = () => page!;
const accountIndex = () =>
  p().evaluate(() => {
    type Store = { getState(): { accountIndex: number } };
    return (window as unknown as { __quorlinStream: { app: Store } }).__quorlinStream.app.getState().accountIndex;
  });
/** The next nonce of every key slot the exchange holds for the account. */
async function nonces(account: number): Promise<number[]> {
  const keys = (await (await fetch(`${exchange!.origin}/api/v1/apikeys?account_index=${account}`)).json()) as {
    api_keys: { api_key_index: number }[];
  };
  const out: number[] = [];
  for (const { api_key_index } of keys.api_keys) {
    const r = await fetch(`${exchange!.origin}/api/v1/nextNonce?account_index=${account}&api_key_index=${api_key_index}`);
    out.push(((await r.json()) as { nonce: number }).nonce);
  }
  return out;
}

describe('a clock far ahead of the exchange', () => {
  test('the exchange refuses the order expiry and the trader is told to check the system time', async () => {
    const account = await accountIndex();
    const before = await nonces(account);
    expect(before.length).toBeGreaterThan(0);

    await p().clock.setSystemTime(Date.now() + 2 * 3_600_000);
    await p().getByTestId('order-kind-limit').click();
    await p().getByTestId('limit-price-input').fill('1000');
    await p().getByTestId('order-size-input').fill('0.1');
    await p().locator('#place-order-button').click();
    const confirm = p().getByTestId('confirm-order-button');
    if (
      await confirm.waitFor({ timeout: 3_000 }).then(
        () => true,
        () => false,
      )
    )
      await confirm.click();

    await expect.poll(() => p().locator('body').textContent(), { timeout: 20_000 }).toContain(ADVICE);
    mkdirSync(SHOTS, { recursive: true });
    await p().screenshot({ path: resolve(SHOTS, 'clock-ahead-refusal.png') });
    expect(await nonces(account)).toEqual(before);
  });
});
