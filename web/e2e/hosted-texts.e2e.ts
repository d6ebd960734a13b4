// The hosted texts against the devnet translation service: a language written out there (Spanish)
// replaces the embedded English, one it lacks falls back to English, and the run-time switches
// the operators set there reach the screens they gate: the maintenance gate and its downtime
// page, the countdown and announcement banners, the global announcement, the public pools'
// maintenance and the deposit flow. What the service was asked for is read from its own record.
import { mkdirSync, readFileSync } from 'node:fs';
import { resolve } from 'node:path';
import { AxeBuilder } from '@axe-core/playwright';
import type { Browser, BrowserContext, Page } from 'playwright-core';
import { afterAll, afterEach, beforeAll, beforeEach, describe, expect, test } from 'vitest';
import { services } from './harness/services';
import { dismissAccountTypeOffer, openTradePage, type TradePage } from './harness/tradePage';

const SHOTS = resolve(__dirname, '../test-results');
const DESKTOP = { width: 1440, height: 900 };
const PHONE = { width: 390, height: 844 };
const PROTOCOL_POOL = 281_474_976_710_654;

let app: TradePage;
let browser: Browser;
let origin: string;

beforeAll(async () => {
  app = await openTradePage({ seed: 51 });
  browser = app.page.context().browser()!;
  origin = new URL(app.page.url()).origin;
  mkdirSync(SHOTS, { recursive: true });
}, 120_000);
afterAll(async () => {
  await app?.close();
});
beforeEach(async () => {
  await services.reset();
});
// Each test's own pages close with it: a page left open keeps its stream and its polls going.
const contexts: BrowserContext[] = [];
afterEach(async () => {
  await Promise.all(contexts.splice(0).map((c) => c.close()));
});

/** A page of its own (fresh storage, not signed in) at a path of the client. */
async function open(path: string, viewport = DESKTOP): Promise<Page> {
  const context = await browser.newContext({ viewport });
  contexts.push(context);
  const page = await context.newPage();
  await page.goto(`${origin}${path}`);
  return page;
}

const banner = (page: Page) => page.getByTestId('top-banner');

async function accessibility(page: Page, selector: string) {
  const result = await new AxeBuilder({ page }).include(selector).analyze();
  return result.violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`);
}

describe('languages', () => {
  test('Spanish comes from the service; a language it lacks falls back to English key by key', async () => {
    const page = await open('/trade/ETH');
    const trade = page.getByTestId('navbar-trade-link');
    await expect.poll(() => trade.innerText(), { timeout: 20_000 }).toBe('Trade');
    await page.getByTestId('localization-picker-trigger-navbar').click();
    await page.getByRole('menuitem', { name: 'Español' }).click();
    await expect.poll(() => trade.innerText(), { timeout: 10_000 }).toBe('Operar');
    expect(await page.getByTestId('navbar-portfolio-link').innerText()).toBe('Cartera');
    expect(new URL(page.url()).searchParams.get('locale')).toBe('es');
    expect(await page.evaluate(() => localStorage.getItem('selected_locale'))).toBe('es');
    await page.getByTestId('order-panel').waitFor({ timeout: 20_000 });
    await page.screenshot({ path: resolve(SHOTS, 'texts-spanish-trade.png') });
    await page.setViewportSize(PHONE);
    await page.getByRole('button', { name: 'Comprar / Largo' }).waitFor({ timeout: 20_000 });
    await page.screenshot({ path: resolve(SHOTS, 'texts-spanish-trade-phone.png') });

    // Korean is not written out: the service answers 404 and every text is English.
    const korean = await open('/trade/ETH?locale=ko');
    await expect.poll(() => korean.getByTestId('navbar-trade-link').innerText(), { timeout: 20_000 }).toBe('Trade');
    const asked = (await services.translations()).received.map((r) => `${r.language}/${r.namespace}`);
    expect(asked).toEqual(expect.arrayContaining(['es/translations', 'ko/translations', 'en/translations', 'en/settings']));
  });
});

test("the written-out Spanish names only English keys and keeps each text's placeholders and markup", () => {
  const flat = (doc: object, prefix = ''): [string, string][] =>
    Object.entries(doc).flatMap(([k, v]) => (typeof v === 'object' ? flat(v as object, `${prefix}${k}.`) : [[`${prefix}${k}`, String(v)]]));
  const read = (path: string) => new Map(flat(JSON.parse(readFileSync(resolve(__dirname, path), 'utf8')) as object));
  const english = read('../app/i18n/resources/en/translations.json');
  const spanish = read('../../devnet/services/texts/es/translations.json');
  const marks = (text: string) => [...text.matchAll(/\{\{\s*\w+\s*\}\}|<\/?[A-Za-z][\w-]*\s*\/?>/g)].map((m) => m[0]).sort();
  const faults = [...spanish].flatMap(([key, text]) =>
    !english.has(key)
      ? [`${key}: not an English key`]
      : marks(text).join() === marks(english.get(key)!).join()
        ? []
        : [`${key}: ${marks(text)} for ${marks(english.get(key)!)}`],
  );
  expect(faults).toEqual([]);
  // The switches stay English-only: operators set them once, for every reader.
  expect(spanish.has('deposit_flow_fun')).toBe(false);
  expect(spanish.size).toBeGreaterThan(english.size * 0.9);
});

describe('maintenance', () => {
  const NOTICE = 'The matching engine is being **upgraded**.\n\n- Open orders stay on the book\n- Back at 14:00 UTC';

  test('the switch puts every page but the Ethereum console behind the downtime page; a Japanese-only text does not', async () => {
    // Read in English whatever the reader's language: a notice only in Japanese leaves the gate open.
    await services.texts('settings', { test_maintenance: 'メンテナンス中' }, 'ja');
    const japanese = await open('/trade/ETH?locale=ja');
    await japanese.getByTestId('order-panel').waitFor({ timeout: 20_000 });
    expect(await japanese.getByTestId('downtime-page').count()).toBe(0);

    await services.switches({ test_maintenance: NOTICE });
    const page = await open('/trade/ETH');
    const downtime = page.getByTestId('downtime-page');
    await downtime.waitFor({ timeout: 20_000 });
    expect(await downtime.locator('h1').innerText()).toBe('Ongoing scheduled maintenance');
    expect(await downtime.locator('strong').innerText()).toBe('upgraded');
    expect(await downtime.locator('li').allInnerTexts()).toEqual(['Open orders stay on the book', 'Back at 14:00 UTC']);
    expect(await page.getByTestId('order-panel').count()).toBe(0);
    expect(await accessibility(page, '[data-testid="downtime-page"]')).toEqual([]);
    await page.screenshot({ path: resolve(SHOTS, 'texts-downtime.png') });
    await page.setViewportSize(PHONE);
    await page.screenshot({ path: resolve(SHOTS, 'texts-downtime-phone.png') });

    const gateway = await open('/ethereum-gateway');
    await gateway.getByTestId('gateway-page').waitFor({ timeout: 20_000 });
  });

  test('the bypass opens the client under its warning banner until Exit; switched off at the service, the page lifts without a reload', async () => {
    await services.switches({ test_maintenance: NOTICE });
    const page = await open('/trade/ETH?ignore_scheduled_maintenance');
    await page.getByTestId('order-panel').waitFor({ timeout: 20_000 });
    expect(await banner(page).innerText()).toContain('You are ignoring scheduled maintenance screen');
    await banner(page).getByRole('button', { name: 'Exit' }).click();
    await page.getByTestId('downtime-page').waitFor({ timeout: 20_000 });
    expect(new URL(page.url()).search).toBe('');

    await services.switches({ test_maintenance: ' ' });
    // The downtime page reads its texts again every 30 s.
    await page.getByTestId('order-panel').waitFor({ timeout: 45_000 });
    expect(page.url()).toBe(`${origin}/trade/ETH`);
  }, 90_000);

  test('a maintenance time within ten minutes runs the countdown banner', async () => {
    await services.switches({ maintenance_timer: new Date(Date.now() + 5 * 60_000).toISOString() });
    const page = await open('/trade/ETH');
    await expect.poll(() => banner(page).innerText(), { timeout: 20_000 }).toMatch(/^Scheduled maintenance in [45]:\d\d$/);
    const first = await banner(page).innerText();
    await expect.poll(() => banner(page).innerText(), { timeout: 5_000 }).not.toBe(first);
    expect(await banner(page).getAttribute('data-variant')).toBe('danger');
    await banner(page).screenshot({ path: resolve(SHOTS, 'texts-countdown-banner.png') });
  });
});

describe('announcements', () => {
  test('the banner shows the hosted announcement; closed, it stays closed until the text changes', async () => {
    await services.switches({ announcement: 'Devnet notice: the <a href="https://example.com/notes">release notes</a> are out.' });
    const page = await open('/trade/ETH');
    const text = () => page.getByTestId('top-banner').first().innerText();
    await expect.poll(text, { timeout: 20_000 }).toBe('Devnet notice: the release notes are out.');
    expect(await banner(page).getAttribute('data-variant')).toBe('primary');
    expect(await banner(page).getByRole('link', { name: 'release notes' }).getAttribute('href')).toBe('https://example.com/notes');
    expect(await accessibility(page, '[data-testid="top-banner"]')).toEqual([]);
    await banner(page).screenshot({ path: resolve(SHOTS, 'texts-announcement-banner.png') });
    await banner(page).getByRole('button', { name: 'Close announcement' }).click();
    await expect.poll(() => page.getByText('Devnet notice').count()).toBe(0);

    await page.reload();
    await page.getByTestId('order-panel').waitFor({ timeout: 20_000 });
    expect(await page.getByText('Devnet notice').count()).toBe(0);
    await services.switches({ announcement: 'Devnet notice: funding now settles every hour.' });
    await page.reload();
    await expect.poll(text, { timeout: 20_000 }).toBe('Devnet notice: funding now settles every hour.');
  });

  test('a global announcement switched on at the service shows once and stays dismissed', async () => {
    await services.switches({
      global_announcement_ids: 'devnet_welcome',
      global_announcement_devnet_welcome_title: 'Welcome to the devnet',
      global_announcement_devnet_welcome_body: '<ul><li>Every order is signed on this device.</li></ul>',
    });
    const page = await open('/trade/ETH');
    const modal = page.getByTestId('global-announcement-modal');
    await modal.waitFor({ timeout: 20_000 });
    expect(await modal.getByRole('heading').innerText()).toBe('Welcome to the devnet');
    expect(await modal.locator('li').innerText()).toBe('Every order is signed on this device.');
    await modal.getByRole('button', { name: 'Got it' }).click();
    await modal.waitFor({ state: 'detached' });
    await page.reload();
    await page.getByTestId('order-panel').waitFor({ timeout: 20_000 });
    await page.waitForTimeout(1_000);
    expect(await modal.count()).toBe(0);
  });
});

describe('public pools in maintenance', () => {
  test('APR and the pool statistics read "-" while the notice is set', async () => {
    const apr = (page: Page) => page.getByTestId('protocol-pools-table').getByTestId('row-0-cell-apr');
    const statistics = async (page: Page) => {
      await page.getByTestId('public-pool-page').waitFor({ timeout: 20_000 });
      await page.getByTestId('pool-tab-stats').click();
      return page.getByTestId('public-pool-performance-tabs').innerText();
    };
    const STATS = ['Average Daily Returns', 'Returns Volatility', 'Maximum Drawdown'];
    const before = await open('/public-pools');
    await expect.poll(() => apr(before).innerText(), { timeout: 20_000 }).toBe('0.00%');
    const figures = await statistics(await open(`/public-pools/${PROTOCOL_POOL}`));
    for (const label of STATS) expect(figures).toMatch(new RegExp(`${label}\\s+-?\\d+\\.\\d\\d%`));

    await services.switches({ public_pool_maintenance_body: 'Pool figures are being recomputed.' });
    const list = await open('/public-pools');
    await expect.poll(() => list.getByTestId('protocol-pools-table').innerText(), { timeout: 20_000 }).toContain('$1,000,000.00');
    expect(await apr(list).innerText()).toBe('-');
    await list.screenshot({ path: resolve(SHOTS, 'texts-pools-maintenance.png') });
    const pool = await open(`/public-pools/${PROTOCOL_POOL}`);
    const hidden = await statistics(pool);
    for (const label of ['Sharpe Ratio', ...STATS]) expect(hidden).toMatch(new RegExp(`${label}\\s+-(\\n|$)`));
    expect(await pool.locator('.q-pool-cards').innerText()).toMatch(/APR\s+-/);
  });
});

describe('deposit flow', () => {
  test('with the checkout switched off at the service, the deposit button opens the classic dialog', async () => {
    await services.switches({ deposit_flow_fun: 'false' });
    const page = app.page;
    await page.reload();
    await dismissAccountTypeOffer(page);
    await page.getByTestId('wallet-dropdown').click({ timeout: 20_000 });
    await page.getByTestId('wallet-dropdown-content').getByTestId('deposit-button').click();
    await page.getByTestId('deposit-modal').waitFor({ timeout: 10_000 });
    expect((await services.translations()).received.some((r) => r.language === 'en' && r.namespace === 'translations')).toBe(true);
  });
});
