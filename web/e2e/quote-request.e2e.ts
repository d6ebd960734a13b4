// A quote request through the trade page's own order panel against the local exchange: the
// request is answered by market makers on the control port, the side toggle stays locked while
// it is open, and executing it trades the request's side, as the exchange's position shows.
import { existsSync, mkdirSync } from 'node:fs';
import { resolve } from 'node:path';
import { afterAll, beforeAll, describe, expect, test } from 'vitest';
import type { Browser, Page } from 'playwright-core';
import { launchBrowser, openPage } from './harness/browser';
import { exchangeAvailable, startExchange, type TestExchange } from './harness/exchange';
import { E2E_DIST, serveDist, type StaticServer } from './harness/staticServer';
import { dismissAccountTypeOffer } from './harness/tradePage';

const SHOTS = resolve(__dirname, '../test-results');
const SIZE = 0.01;
let browser: Browser;
let site: StaticServer;
let exchange: TestExchange;
let page: Page;
let accountIndex = 0;

beforeAll(async () => {
  // Missing pieces fail the suite: nothing here can be checked without them.
  if (!existsSync(resolve(E2E_DIST, 'index.html'))) throw new Error(`the e2e front end is not built in ${E2E_DIST}`);
  if (!exchangeAvailable()) throw new Error('the local exchange is not built');
  exchange = await startExchange(5);
  site = await serveDist();
  browser = await launchBrowser();
  page = (await openPage(browser)).page;
  await page.goto(`${site.url}/trade/ETH`);
  await page.getByTestId('navbar-connect').click({ timeout: 15_000 });
  await page.getByTestId('wallet-option-org.quorlin.devnet-wallet').click();
  await page.getByTestId('authenticate-modal').waitFor({ timeout: 15_000 });
  await page.getByTestId('auth-main').click();
  await page.getByTestId('authenticate-modal').waitFor({ state: 'detached', timeout: 30_000 });
  const terms = page.getByTestId('tos-accept');
  if (
    await terms.waitFor({ timeout: 10_000 }).then(
      () => true,
      () => false,
    )
  )
    await terms.click();
  await dismissAccountTypeOffer(page);
  accountIndex = await page.evaluate(
    () =>
      (window as unknown as { __quorlinStream: { app: { getState(): { accountIndex: number } } } }).__quorlinStream.app.getState()
        .accountIndex,
  );
  expect(accountIndex).toBeGreaterThanOrEqual(100);
}, 120_000);
afterAll(async () => {
  await browser?.close();
  await site?.close();
  await exchange?.stop();
});

/** The account's signed ETH position as the exchange keeps it. */
async function exchangePosition(): Promise<number> {
  const answer = (await (await fetch(`${exchange.origin}/api/v1/account?by=index&value=${accountIndex}`)).json()) as {
    accounts: { positions?: { market_id: number; position: string; sign: number }[] }[];
  };
  const eth = answer.accounts[0].positions?.find((p) => p.market_id === 0);
  return eth ? Number(eth.position) * eth.sign : 0;
}

/** The ETH position margin by the exchange's own record, in cents as the page rounds: cross is the
 *  position value at mark times its initial margin fraction (a percentage there), isolated is its
 *  allocation; null without a position. */
async function exchangeMargin(): Promise<number | null> {
  const answer = (await (await fetch(`${exchange.origin}/api/v1/account?by=index&value=${accountIndex}`)).json()) as {
    accounts: {
      positions?: {
        market_id: number;
        position: string;
        position_value: string;
        initial_margin_fraction: string;
        margin_mode: number;
        allocated_margin: string;
      }[];
    }[];
  };
  const eth = answer.accounts[0].positions?.find((p) => p.market_id === 0);
  if (!eth || !Number(eth.position)) return null;
  const margin =
    eth.margin_mode === 1 ? Number(eth.allocated_margin) : (Number(eth.position_value) * Number(eth.initial_margin_fraction)) / 100;
  return Math.floor(margin * 100 + 1e-6) / 100;
}

/** Market makers answer the newest open request; it exists once the create call has returned. */
async function answerNewestRequest(): Promise<void> {
  await expect
    .poll(
      async () => (await fetch(`${exchange.control}/rfq/respond?statuses=acknowledged,liquidity_provided`, { method: 'POST' })).status,
      { timeout: 10_000 },
    )
    .toBe(200);
}

const side = (name: 'buy' | 'sell') => page.getByTestId(`${name}-button`);

/** The earlier orders' toasts stack over the lower part of the order panel. */
async function closeToasts() {
  const close = page.getByRole('region', { name: /Notifications/ }).getByRole('button', { name: 'Close' });
  for (let i = 0; i < 20 && (await close.count()) > 0; i++)
    await close
      .first()
      .click({ timeout: 2_000 })
      .catch(() => {});
}

describe('quote request on the trade page', () => {
  test.for([
    { request: 'sell', formBefore: 'buy', sign: -1 },
    { request: 'buy', formBefore: 'sell', sign: 1 },
  ] as const)(
    'a $request request executes as a $request while the toggle stays locked (form was $formBefore)',
    { timeout: 60_000 },
    async ({ request, formBefore, sign }) => {
      const before = await exchangePosition();
      const tab = page.getByTestId('rfq-tab');
      if ((await tab.getAttribute('aria-selected')) !== 'true') await tab.click();
      await page.getByTestId('rfq-panel').waitFor();
      await side(formBefore).click();
      await side(request).click();
      await page.getByTestId('order-size-input').fill(String(SIZE));
      const button = page.getByTestId('rfq-request-button');
      await expect.poll(() => button.textContent()).toBe('Request Quote');
      await button.click();
      await answerNewestRequest();

      // The open request fixes the side: both halves of the toggle refuse clicks.
      await expect.poll(() => side('buy').isDisabled()).toBe(true);
      expect(await side('sell').isDisabled()).toBe(true);
      await side(formBefore).click({ force: true });
      expect(await side(request).getAttribute('aria-checked')).toBe('true');
      if (request === 'sell') {
        mkdirSync(SHOTS, { recursive: true });
        await page.getByTestId('order-panel').screenshot({ path: resolve(SHOTS, 'quote-request-open.png') });
      }

      await expect.poll(() => button.textContent(), { timeout: 10_000 }).toBe('Execute Trade');
      await button.click();
      await expect.poll(exchangePosition, { timeout: 20_000 }).toBeCloseTo(before + sign * SIZE, 4);
      // The request is over: the toggle is free again.
      await expect.poll(() => side(formBefore).isDisabled()).toBe(false);
    },
  );

  test(
    'on a phone, choosing the other side from the trade buttons while a request is open still trades the request’s side',
    { timeout: 60_000 },
    async () => {
      await page.setViewportSize({ width: 420, height: 880 });
      const buttons = page.getByTestId('mobile-trade-buttons');
      await buttons.waitFor({ timeout: 10_000 });
      const before = await exchangePosition();
      await buttons.getByRole('button', { name: 'Buy / Long' }).click();
      const sheet = page.getByTestId('order-sheet');
      await sheet.getByTestId('rfq-panel').waitFor();
      await sheet.getByTestId('order-size-input').fill(String(SIZE));
      await sheet.getByTestId('rfq-request-button').click();
      await answerNewestRequest();
      await expect.poll(() => sheet.getByTestId('rfq-request-button').textContent(), { timeout: 10_000 }).toBe('Execute Trade');

      // Leave the sheet and come back through "Sell / Short": the form now says sell.
      await page.keyboard.press('Escape');
      await sheet.waitFor({ state: 'detached' });
      await buttons.getByRole('button', { name: 'Sell / Short' }).click();
      await sheet.getByTestId('rfq-panel').waitFor();
      expect(await sheet.getByTestId('sell-button').getAttribute('aria-checked')).toBe('true');
      expect(await sheet.getByTestId('buy-button').isDisabled()).toBe(true);
      await sheet.getByTestId('rfq-request-button').click();
      await expect.poll(exchangePosition, { timeout: 20_000 }).toBeCloseTo(before + SIZE, 4);
      await page.setViewportSize({ width: 1280, height: 720 });
    },
  );

  test(
    'the price impact shows the position margin now and after the quoted order, as the exchange then holds it',
    { timeout: 60_000 },
    async () => {
      // A pinned mark keeps the margin still while the page and the exchange are compared.
      const book = (await (await fetch(`${exchange.origin}/api/v1/orderBookOrders?market_id=0&limit=1`)).json()) as {
        asks: { price: string }[];
        bids: { price: string }[];
      };
      const pinned = await fetch(
        `${exchange.control}/market/mark?market_id=0&price=${((Number(book.asks[0].price) + Number(book.bids[0].price)) / 2).toFixed(2)}`,
        { method: 'POST' },
      );
      expect(pinned.status).toBe(200);
      try {
        const before = await exchangePosition();
        const marginBefore = await exchangeMargin();
        const tab = page.getByTestId('rfq-tab');
        if ((await tab.getAttribute('aria-selected')) !== 'true') await tab.click();
        const panel = page.getByTestId('rfq-panel');
        await panel.waitFor();
        await side('buy').click();
        await page.getByTestId('order-size-input').fill(String(SIZE));
        const button = page.getByTestId('rfq-request-button');
        await expect.poll(() => button.textContent()).toBe('Request Quote');
        await button.click();
        await answerNewestRequest();
        await expect.poll(() => button.textContent(), { timeout: 10_000 }).toBe('Execute Trade');

        const row = panel.getByTestId('rfq-impact-position_margin');
        const figures = async () => {
          const [now, after] = ((await row.locator('span').nth(1).textContent()) ?? '').split('→').map((v) => v.trim());
          const dollars = (v: string | undefined) => (v === undefined || v === '-' ? null : Number(v.replace(/[$,]/g, '')));
          return { now: dollars(now), after: dollars(after) };
        };
        await expect.poll(async () => (await figures()).now, { timeout: 10_000 }).toBe(marginBefore);
        const { after } = await figures();
        await closeToasts();
        mkdirSync(SHOTS, { recursive: true });
        await panel.screenshot({ path: resolve(SHOTS, 'quote-request-margin.png') });

        await button.click();
        await expect.poll(exchangePosition, { timeout: 20_000 }).toBeCloseTo(before + SIZE, 4);
        expect(await exchangeMargin()).toBe(after);
      } finally {
        await fetch(`${exchange.control}/market/mark?market_id=0`, { method: 'POST' });
      }
    },
  );
});
