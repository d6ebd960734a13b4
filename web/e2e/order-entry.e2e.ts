// Order entry in headless Chromium against the local exchange with the devnet wallet: a resting
// limit order, a market fill, a grouped order, a five-rung scale order, a refusal forced through
// the control port, and two clicks in the same tick placing one order. Each needs the local exchange to
// take signed transactions, the wallet to reach an existing account with cross collateral, and
// the trade page to show the order panel; until all hold the suite is skipped with the reason.
import { existsSync } from 'node:fs';
import { resolve } from 'node:path';
import { afterAll, beforeAll, describe, expect, test } from 'vitest';
import type { Browser, Page } from 'playwright-core';
import { launchBrowser, openPage } from './harness/browser';
import { exchangeAvailable, startExchange, type TestExchange } from './harness/exchange';
import { E2E_DIST, serveDist, type StaticServer } from './harness/staticServer';

const DIST = resolve(E2E_DIST, 'index.html');
let browser: Browser | undefined;
let site: StaticServer | undefined;
let exchange: TestExchange | undefined;
let page: Page | undefined;
let blocked = '';

async function probe(): Promise<string> {
  if (!existsSync(DIST)) return 'the e2e front end is not built (scripts/build-web e2e dist-e2e)';
  if (!exchangeAvailable()) return 'the local exchange is not built';
  try {
    exchange = await startExchange(3);
  } catch (error) {
    return `the local exchange did not start: ${(error as Error).message}`;
  }
  const sent = await fetch(`${exchange.origin}/api/v1/sendTx`, { method: 'POST', body: new URLSearchParams({ tx_type: '14', tx_info: '{}' }) });
  if (sent.status === 501) return 'the local exchange does not take signed transactions yet (sendTx answers 501)';
  site = await serveDist();
  browser = await launchBrowser();
  page = (await openPage(browser)).page;
  await page.goto(`${site.url}/trade/ETH`);
  await page.getByTestId('navbar-connect').click({ timeout: 15_000 }).catch(() => {});
  await page.getByTestId('wallet-option-org.quorlin.devnet-wallet').click({ timeout: 5_000 }).catch(() => {});
  const panel = await page.getByTestId('order-panel').waitFor({ timeout: 15_000 }).then(() => true, () => false);
  if (!panel) return 'the trade page does not show the order panel';
  // The wallet's account was never used in this browser: sign the account access first.
  const auth = page.getByTestId('authenticate-modal');
  if (await auth.waitFor({ timeout: 10_000 }).then(() => true, () => false)) {
    await page.getByTestId('auth-main').click();
    await auth.waitFor({ state: 'detached', timeout: 20_000 }).catch(() => {});
  }
  // A first visit with an account asks to accept the terms.
  const terms = page.getByTestId('tos-accept');
  if (await terms.waitFor({ timeout: 10_000 }).then(() => true, () => false)) await terms.click();
  const ready = await page.locator('#place-order-button, [data-testid="place-order-blocked"]').first().waitFor({ timeout: 30_000 }).then(() => true, () => false);
  if (!ready) return 'the devnet wallet does not reach an existing account on the local exchange yet';
  return '';
}

beforeAll(async () => {
  blocked = await probe();
  if (blocked) console.warn(`order-entry browser tests skipped: ${blocked}`);
}, 120_000);
afterAll(async () => {
  await browser?.close();
  await site?.close();
  await exchange?.stop();
});

const p = () => page!;
async function kind(name: string) {
  if (name === 'market' || name === 'limit') await p().getByTestId(`order-kind-${name}`).click();
  else {
    await p().getByTestId('order-kind-advanced').click();
    await p().getByTestId(`order-kind-${name}`).click();
  }
}
const fill = (testId: string, text: string) => p().getByTestId(testId).fill(text);
/** The first dialog is answered with "Don't show again", so later clicks place at once. */
async function place() {
  await p().locator('#place-order-button').click();
  const confirm = p().getByTestId('confirm-order-button');
  if (await confirm.isVisible().catch(() => false)) {
    const skip = p().getByTestId('dont-show-again');
    if (await skip.isVisible().catch(() => false)) await skip.check();
    await confirm.click();
  }
}
// The newest toast comes first; older ones may still be showing.
const newestToast = () => p().getByTestId('order-toast').first();
const newestToastStatus = () => newestToast().getByTestId('order-toast-status').textContent({ timeout: 20_000 });
/** The account's live orders in ETH as the client holds them (its private order channel; REST reads need the signer's token). */
const activeOrders = (marketId = 0) =>
  p().evaluate((id) => {
    type Store = { getState(): { accountIndex: number; accounts: Record<string, { activeOrders?: Record<string, unknown[]> }> } };
    const s = (window as unknown as { __quorlinStream: { app: Store } }).__quorlinStream.app.getState();
    return s.accounts[String(s.accountIndex)]?.activeOrders?.[String(id)] ?? [];
  }, marketId);

/** The signed size of the account's ETH position as the client holds it (its private position channel). */
const positionSize = () =>
  p().evaluate(() => {
    type Store = { getState(): { accountIndex: number; accounts: Record<string, { positions?: Record<string, { position: number; sign: number }> }> } };
    const s = (window as unknown as { __quorlinStream: { app: Store } }).__quorlinStream.app.getState();
    const position = s.accounts[String(s.accountIndex)]?.positions?.['0'];
    return position ? position.position * position.sign : 0;
  });

describe('order entry against the local exchange', () => {
  test('a limit order rests on the book and among the open orders', async (ctx) => {
    if (blocked) return ctx.skip();
    await kind('limit');
    await fill('limit-price-input', '1000');
    await fill('order-size-input', '0.1');
    await place();
    await expect.poll(newestToastStatus).toMatch(/Open/);
    await expect.poll(async () => (await activeOrders()).length).toBeGreaterThan(0);
  });

  test('a market order fills into a position', async (ctx) => {
    if (blocked) return ctx.skip();
    const before = await positionSize();
    await kind('market');
    await fill('order-size-input', '0.05');
    await place();
    await expect.poll(newestToastStatus).toMatch(/Filled/);
    await expect.poll(positionSize).toBeCloseTo(before + 0.05, 4);
  });

  test('a grouped order carries its take-profit and stop-loss', async (ctx) => {
    if (blocked) return ctx.skip();
    await kind('market');
    await fill('order-size-input', '0.05');
    await p().getByTestId('tp-sl-switch').check();
    await fill('take_profit-trigger', '999999');
    await fill('stop_loss-trigger', '1');
    await place();
    await expect.poll(newestToastStatus).toMatch(/Filled/);
    // The children wait on the exchange for the mark to reach them (limit children by default).
    await expect
      .poll(async () => ((await activeOrders()) as { type: string; trigger_price: number }[]).map((o) => [o.type.replace(/-limit$/, ''), o.trigger_price]), { timeout: 20_000 })
      .toEqual(expect.arrayContaining([['take-profit', 999999], ['stop-loss', 1]]));
  });

  test('a scale order of five rungs goes out as one batch', async (ctx) => {
    if (blocked) return ctx.skip();
    const before = (await activeOrders()).length;
    await kind('scale');
    await fill('order-size-input', '0.5');
    await fill('scale-start', '1000');
    await fill('scale-end', '900');
    await fill('scale-count', '5');
    await place();
    await expect.poll(newestToastStatus).toMatch(/Open/);
    await expect.poll(async () => (await activeOrders()).length, { timeout: 20_000 }).toBe(before + 5);
  });

  test('a refusal shows the mapped message', async (ctx) => {
    if (blocked) return ctx.skip();
    await fetch(`${exchange!.control}/faults/rest?path=/api/v1/sendTx&status=400&times=1`, {
      method: 'POST',
      body: JSON.stringify({ code: 21706, message: 'invalid order base or quote amount' }),
    });
    await kind('market');
    await fill('order-size-input', '0.05');
    await place();
    await expect.poll(() => p().locator('body').textContent(), { timeout: 20_000 }).toContain('Invalid order base or quote amount.');
  });

  // The button is disabled while a placement is pending; a second click in the same tick must not
  // slip past that and send the order twice.
  test('two clicks in the same tick place one order', async (ctx) => {
    if (blocked) return ctx.skip();
    await kind('limit');
    await fill('limit-price-input', '1000');
    await fill('order-size-input', '0.1');
    await place(); // answers the dialog once, with "Don't show again"
    await expect.poll(newestToastStatus).toMatch(/Open/);
    const before = (await activeOrders()).length;
    await p().evaluate(() => {
      const b = document.getElementById('place-order-button') as HTMLButtonElement;
      b.click();
      b.click();
    });
    await expect.poll(async () => (await activeOrders()).length, { timeout: 20_000 }).toBe(before + 1);
    // Any second order would have left at the click; once the first has settled it would show.
    await expect.poll(() => p().locator('#place-order-button').isEnabled(), { timeout: 20_000 }).toBe(true);
    expect((await activeOrders()).length).toBe(before + 1);
  });

  // Last: it leaves the page on the spot market.
  test('a spot limit order rests among the open orders', async (ctx) => {
    if (blocked) return ctx.skip();
    await p().goto(p().url().replace('/trade/ETH', '/trade/ETH_USDC'));
    const auth = p().getByTestId('authenticate-modal');
    if (await auth.waitFor({ timeout: 5_000 }).then(() => true, () => false)) await p().getByTestId('auth-main').click();
    await p().locator('#place-order-button, [data-testid="place-order-blocked"]').first().waitFor({ timeout: 30_000 });
    const before = (await activeOrders(2048)).length;
    await kind('limit');
    await fill('limit-price-input', '1000');
    await fill('order-size-input', '0.1');
    await place();
    await expect.poll(async () => (await activeOrders(2048)).length, { timeout: 20_000 }).toBe(before + 1);
    const [order] = (await activeOrders(2048)) as { price: number; initial_base_amount: number; side: string }[];
    expect(order).toMatchObject({ price: 1000, initial_base_amount: 0.1, side: 'buy' });
  });
});
