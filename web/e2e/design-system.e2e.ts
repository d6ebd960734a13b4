// The client's look in headless Chromium against the local exchange: accessibility checks (every
// button and field named, text contrast) on the trade page, the order panel in each kind, the
// authenticate dialog and the settings panel; the toast stack inside the window; screenshots of
// the trade page signed out and signed in with an open order and a position, the dialog, the
// panel and the phone layout, written to web/test-results/ to be looked at.
import { existsSync, mkdirSync } from 'node:fs';
import { resolve } from 'node:path';
import { AxeBuilder } from '@axe-core/playwright';
import { afterAll, beforeAll, describe, expect, test } from 'vitest';
import type { Browser, Page } from 'playwright-core';
import { launchBrowser, openPage } from './harness/browser';
import { exchangeAvailable, startExchange, type TestExchange } from './harness/exchange';
import { E2E_DIST, serveDist, type StaticServer } from './harness/staticServer';
import { dismissAccountTypeOffer } from './harness/tradePage';

const SHOTS = resolve(__dirname, '../test-results');
const DESKTOP = { width: 1600, height: 900 };
let browser: Browser;
let site: StaticServer;
let exchange: TestExchange;
let page: Page;

// Names and contrast: the checks this suite is about, on the part of the page given.
const RULES = [
  'button-name',
  'input-button-name',
  'label',
  'select-name',
  'aria-input-field-name',
  'aria-toggle-field-name',
  'link-name',
  'color-contrast',
];

async function violations(selector: string) {
  const result = await new AxeBuilder({ page }).include(selector).withRules(RULES).analyze();
  // contrast must have been measured somewhere, not left undecided
  expect([...result.passes, ...result.violations].some((r) => r.id === 'color-contrast')).toBe(true);
  return result.violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`);
}

const shot = (name: string) => page.screenshot({ path: resolve(SHOTS, `${name}.png`) });

type Store = { getState(): Record<string, unknown> };
const accountIndex = () =>
  page.evaluate(() => (window as unknown as { __quorlinStream: { app: Store } }).__quorlinStream.app.getState().accountIndex as number);

/** The account's ETH position and its open orders, as the exchange holds them. */
async function exchangeEth(): Promise<{ size: number; openOrders: number }> {
  const r = await fetch(`${exchange.origin}/api/v1/account?by=index&value=${await accountIndex()}`);
  const body = (await r.json()) as {
    accounts: { positions: { market_id: number; position: string; sign: number; open_order_count: number }[] }[];
  };
  const p = body.accounts[0]?.positions.find((x) => Number(x.market_id) === 0);
  return { size: p ? Number(p.position) * Number(p.sign) : 0, openOrders: p ? Number(p.open_order_count) : 0 };
}

async function kind(name: string) {
  if (name === 'market' || name === 'limit') await page.getByTestId(`order-kind-${name}`).click();
  else {
    await page.getByTestId('order-kind-advanced').click();
    await page.getByTestId(`order-kind-${name}`).click();
  }
}

async function place() {
  await page.locator('#place-order-button').click();
  const confirm = page.getByTestId('confirm-order-button');
  if (await confirm.isVisible().catch(() => false)) await confirm.click();
}

beforeAll(async () => {
  // A missing build or exchange fails the suite: its checks would otherwise pass unseen.
  if (!existsSync(resolve(E2E_DIST, 'index.html'))) throw new Error(`the e2e front end is not built in ${E2E_DIST}`);
  if (!exchangeAvailable()) throw new Error('the local exchange is not built');
  mkdirSync(SHOTS, { recursive: true });
  exchange = await startExchange(3);
  site = await serveDist();
  browser = await launchBrowser();
  page = (await openPage(browser)).page;
  await page.setViewportSize(DESKTOP);
}, 60_000);

afterAll(async () => {
  await browser?.close();
  await site?.close();
  await exchange?.stop();
});

describe('the design system on the trade page', () => {
  test('signed out: the page and the order panel in every kind name their controls and keep text readable', async () => {
    await page.goto(`${site.url}/trade/ETH`);
    await page.getByTestId('order-panel').waitFor({ timeout: 20_000 });
    await page.getByTestId('ob-ask-row').first().waitFor({ timeout: 20_000 });
    await shot('design-trade-signed-out');
    expect(await violations('body')).toEqual([]);
    for (const k of ['market', 'limit', 'stop-loss', 'stop-loss-limit', 'take-profit', 'take-profit-limit', 'twap', 'scale']) {
      await kind(k);
      await page.keyboard.press('Escape');
      expect({ kind: k, found: await violations('[data-testid="order-panel"]') }).toEqual({ kind: k, found: [] });
    }
    await kind('limit');

    await page.getByTestId('market-selector-trigger').click();
    await page.getByTestId('markets').waitFor();
    await shot('design-market-selector');
    expect(await violations('[data-testid="markets"]')).toEqual([]);
    await page.keyboard.press('Escape');
  }, 120_000);

  test('the side buttons of the order panel and of the book have names of their own', async () => {
    const panelBuy = await page
      .getByTestId('buy-button')
      .getAttribute('aria-label')
      .then((l) => l ?? page.getByTestId('buy-button').innerText());
    const bookNames = await page
      .getByTestId('ob-side')
      .getByRole('radio')
      .evaluateAll((els) => els.map((e) => e.getAttribute('aria-label')));
    expect(bookNames).toHaveLength(3);
    expect(bookNames).not.toContain(panelBuy);
    expect(await page.getByRole('textbox', { name: 'Amount' }).count()).toBe(1);
  });

  test('the settings panel', async () => {
    await page.getByTestId('customization-dropdown-trigger').click();
    await page.getByTestId('settings-panel').waitFor();
    await page.waitForTimeout(500); // the drawer slides in
    await shot('design-settings-panel');
    expect(await violations('[data-testid="settings-panel"]')).toEqual([]);
    await page.keyboard.press('Escape');
    await page.getByTestId('settings-panel').waitFor({ state: 'detached' });
  }, 30_000);

  test('the authenticate dialog, then signed in with an open order and a position', async () => {
    await page.getByTestId('navbar-connect').click({ timeout: 15_000 });
    await page.getByTestId('wallet-option-org.quorlin.devnet-wallet').click({ timeout: 5_000 });
    const auth = page.getByTestId('authenticate-modal');
    await auth.waitFor({ timeout: 15_000 });
    await page.waitForTimeout(300);
    await shot('design-authenticate-dialog');
    expect(await violations('[data-testid="authenticate-modal"]')).toEqual([]);
    await page.getByTestId('auth-main').click();
    await auth.waitFor({ state: 'detached', timeout: 20_000 });
    const terms = page.getByTestId('tos-accept');
    if (
      await terms.waitFor({ timeout: 10_000 }).then(
        () => true,
        () => false,
      )
    )
      await terms.click();
    await page.locator('#place-order-button, [data-testid="place-order-blocked"]').first().waitFor({ timeout: 30_000 });
    await dismissAccountTypeOffer(page);

    await kind('limit');
    await page.getByTestId('limit-price-input').fill('1000');
    await page.getByTestId('order-size-input').fill('0.1');
    await place();
    await kind('market');
    await page.getByTestId('order-size-input').fill('0.05');
    await place();
    await expect.poll(exchangeEth, { timeout: 20_000 }).toEqual({ size: 0.05, openOrders: 1 });

    // two more toasts, so the stack is as full as it gets; the newest stays inside the window
    for (const size of ['0.01', '0.01']) {
      await page.getByTestId('order-size-input').fill(size);
      await place();
    }
    await expect.poll(() => page.getByTestId('order-toast').count()).toBeGreaterThanOrEqual(3);
    await page.waitForTimeout(600);
    const newest = await page.getByTestId('order-toast').first().boundingBox();
    expect(newest).not.toBeNull();
    expect(newest!.y).toBeGreaterThanOrEqual(0);
    expect(newest!.y + newest!.height).toBeLessThanOrEqual(DESKTOP.height);
    expect(newest!.x + newest!.width).toBeLessThanOrEqual(DESKTOP.width);
    await shot('design-trade-signed-in');
    await page.getByTestId('tp-sl-switch').check();
    await page.getByTestId('order-panel').screenshot({ path: resolve(SHOTS, 'design-order-panel-sltp.png') });
    expect(await violations('[data-testid="order-panel"]')).toEqual([]);
    await page.getByTestId('tp-sl-switch').uncheck();
    await kind('scale');
    await page.getByTestId('order-panel').screenshot({ path: resolve(SHOTS, 'design-order-panel-scale.png') });

    await page.getByTestId('wallet-dropdown').click();
    await page.getByTestId('wallet-dropdown-content').waitFor();
    await shot('design-wallet-menu');
    expect(await violations('[data-testid="wallet-dropdown-content"]')).toEqual([]);
    await page.keyboard.press('Escape');
    expect(await violations('[data-testid="order-panel"]')).toEqual([]);
  }, 120_000);

  test('loading placeholders stop: a bounded shimmer, and none when the user asks for less motion', async () => {
    const context = await browser.newContext({ viewport: DESKTOP });
    const quiet = await context.newPage();
    try {
      await quiet.routeWebSocket(/\/stream/, () => {}); // the stream never answers: the book stays loading
      await quiet.goto(`${site.url}/trade/ETH`);
      await quiet.getByTestId('ob-skeleton').waitFor({ timeout: 20_000 });
      const shimmer = () =>
        quiet.evaluate(() => {
          const els = new Set(document.querySelectorAll('.qt-shimmer'));
          const mine = document.getAnimations().filter((a) => els.has((a.effect as KeyframeEffect).target as Element));
          return {
            shown: els.size > 0,
            running: mine.some((a) => a.playState === 'running'),
            endless: mine.some((a) => a.effect?.getComputedTiming().iterations === Infinity),
          };
        });
      expect(await shimmer()).toEqual({ shown: true, running: true, endless: false });
      await quiet.emulateMedia({ reducedMotion: 'reduce' });
      // A placeholder that mounts meanwhile (the panels beside the book come in a second pass) runs
      // its shortened shimmer until the next frame; unshortened, one would run for 14 s.
      await expect.poll(shimmer, { timeout: 3_000 }).toEqual({ shown: true, running: false, endless: false });
    } finally {
      await context.close();
    }
  }, 60_000);

  test('the phone layout', async () => {
    await page.setViewportSize({ width: 390, height: 844 });
    await page.goto(`${site.url}/trade/ETH`);
    await page.getByTestId('mobile-trade-layout').waitFor({ timeout: 20_000 });
    await page.waitForTimeout(1000);
    await shot('design-trade-mobile');
    expect(await violations('[data-testid="mobile-trade-layout"]')).toEqual([]);
  }, 60_000);
});
