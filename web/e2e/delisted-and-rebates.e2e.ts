// What the control port makes of a market, seen in the trade page's own tables: a funding discount
// pays a position a rebate that the funding history shows "Pending" until the next UTC midnight,
// and a delisted market opens its delisted page, where the position it still holds is closed
// from the positions table.
import { mkdirSync } from 'node:fs';
import { resolve } from 'node:path';
import { afterAll, beforeAll, describe, expect, test } from 'vitest';
import { DESKTOP, PHONE, shotDesktopAndPhone } from './harness/screenshots';
import { fillStrategyForm } from './harness/strategyForm';
import { dismissAccountTypeOffer, openTradePage, pressPlaceOrder, type TradePage } from './harness/tradePage';

let app: TradePage;
const SHOTS = resolve(__dirname, '../test-results');
const panel = () => app.page.getByTestId('user-tables-panel');
const tab = (key: string) => panel().getByTestId(`tab-${key}`);

type Funding = { market_id: number; discount: string; position_side: string; timestamp: number };
const fundings = async () =>
  (await app.accountRead<{ position_fundings: Funding[] }>('positionFunding', '&market_id=0&limit=10')).position_fundings;

/** The delisted banner heads the page below the top bar, seen and not covered, on a desktop and a phone. */
async function expectBannerSeen(shot: string) {
  const banner = app.page.getByTestId('delisted-market-page').getByTestId('delisted-banner');
  for (const [view, size] of [
    ['desktop', DESKTOP],
    ['mobile', PHONE],
  ] as const) {
    await app.page.setViewportSize(size);
    await app.page.waitForTimeout(500);
    // The page's column scrolled down to the tables, as a trader closing what is left does (on a
    // desktop the column scrolls under the top bar; a phone scrolls the whole window, bar and all).
    await app.page.evaluate(() => document.querySelector('main')?.scrollTo(0, 1e6));
    await app.page.waitForTimeout(200);
    expect(await banner.isVisible()).toBe(true);
    expect(await banner.innerText()).toBe('This market is delisted.');
    const seen = await banner.evaluate((el) => {
      const r = el.getBoundingClientRect();
      const hit = document.elementFromPoint(r.left + r.width / 2, r.top + r.height / 2);
      return { top: r.top, bottom: r.bottom, uncovered: hit !== null && (el.contains(hit) || hit.contains(el)) };
    });
    expect(seen).toMatchObject({ uncovered: true });
    expect(seen.top).toBeGreaterThanOrEqual(0);
    expect(seen.bottom).toBeLessThanOrEqual(size.height);
    mkdirSync(SHOTS, { recursive: true });
    await app.page.screenshot({ path: resolve(SHOTS, `${shot}-${view}.png`) });
  }
  await app.page.setViewportSize(DESKTOP);
}

beforeAll(async () => {
  app = await openTradePage({ seed: 67 });
  await dismissAccountTypeOffer(app.page);
  await app.page.setViewportSize(DESKTOP);
}, 180_000);

afterAll(async () => {
  await app?.close();
}, 60_000);

describe('a discounted and a delisted market', () => {
  test('a funding discount pays a rebate, shown "Pending" in the funding history', async () => {
    await app.control('/market/funding-discount?market_id=0&percent=50');
    await app.placeMarket('buy', '0.1000');
    await expect.poll(() => app.position(0), { timeout: 20_000 }).toBeCloseTo(0.1, 6);
    await app.control('/funding/pay');
    // Only the side that pays is owed a rebate: a long receives a negative rate, so go short.
    if (Number((await fundings())[0]?.discount ?? 0) === 0) {
      await app.placeMarket('sell', '0.2000');
      await expect.poll(() => app.position(0), { timeout: 20_000 }).toBeCloseTo(-0.1, 6);
      await app.control('/funding/pay');
    }
    const [paid] = await fundings();
    expect(Number(paid.discount)).toBeGreaterThan(0);

    await tab('funding_history').click();
    const row = panel().getByTestId('funding-history-table').getByTestId('row-0');
    const cell = row.getByTestId('row-0-cell-discount');
    await expect
      .poll(async () => Number((await cell.innerText()).replace(/[^0-9.]/g, '')), { timeout: 20_000 })
      .toBeCloseTo(Number(paid.discount), 3);
    // Pending while the funding is after the last UTC midnight. The exchange stamps a funding at the
    // start of its hour, so in the first hour of a UTC day the newest one is stamped midnight itself,
    // and its rebate was paid out then.
    const pending = paid.timestamp * 1000 > Math.floor(Date.now() / 86_400_000) * 86_400_000;
    if (pending) expect(await row.getByTestId('rebate-pending').innerText()).toBe('Pending');
    else expect(await row.getByTestId('rebate-pending').count()).toBe(0);
    await shotDesktopAndPhone(app.page, 'funding-rebate-pending', panel);
  }, 90_000);

  test('a delisted market opens its delisted page; its position is closed from the positions table', async () => {
    expect(await app.position(0)).not.toBe(0);
    await app.control('/market/delist?market_id=0');
    await app.page.reload();
    const page = app.page.getByTestId('delisted-market-page');
    await page.waitFor({ timeout: 30_000 });
    expect(await page.innerText()).toContain('This market is delisted.');
    expect(await app.page.locator('#place-order-button').count()).toBe(0);
    await tab('positions').click();
    const positions = panel().getByTestId('positions-table');
    await positions.getByTestId('close-position-button').first().waitFor({ timeout: 20_000 });
    // Still heading the page once the tables below have been used.
    await expectBannerSeen('delisted-banner');
    await shotDesktopAndPhone(app.page, 'delisted-market', () => page);

    await positions.getByTestId('close-position-button').first().click();
    const close = app.page.locator('#close-position-button');
    await close.waitFor({ timeout: 20_000 });
    await expect.poll(() => close.isEnabled(), { timeout: 20_000 }).toBe(true);
    await close.click();
    await expect.poll(() => app.position(0), { timeout: 30_000 }).toBe(0);
  }, 120_000);

  test('a strategy running when its market is delisted ends with the refusal; the delisted page lists it', async () => {
    const { page } = app;
    await app.control('/market/delist?market_id=0&delisted=false');
    await app.control(`/account/tier?account_index=${await app.accountIndex()}&tier=premium`);
    await page.goto(new URL('/trade/ETH?strategies=true', page.url()).href);
    await page.locator('#place-order-button, [data-testid="place-order-blocked"]').first().waitFor({ timeout: 30_000 });
    await dismissAccountTypeOffer(page, 2_000);
    const slices = async () => (await app.inactiveOrders(0)).filter((o) => o.type === 'market').length;
    const before = await slices();

    await fillStrategyForm(page, { minutes: '5', frequency: '5', size: '0.5000' });
    await pressPlaceOrder(page);
    await tab('strategies').click();
    const cell = (column: string) => panel().getByTestId('strategies-table').getByTestId(`row-0-cell-${column}`);
    await expect.poll(() => cell('status').innerText(), { timeout: 10_000 }).toBe('Running');
    await expect.poll(slices, { timeout: 30_000 }).toBeGreaterThan(before);

    // Delisted under the running strategy: its next slice opens a position, which the exchange refuses.
    await app.control('/market/delist?market_id=0');
    await expect.poll(() => cell('status').innerText(), { timeout: 40_000 }).toBe('Aborted\ninvalid reduce only mode');
    const sent = await slices();
    // The grid gives way to the delisted page without a reload, and its tables still list the strategy.
    const delisted = page.getByTestId('delisted-market-page');
    await delisted.waitFor({ timeout: 90_000 });
    await expectBannerSeen('delisted-banner-live');
    await tab('strategies').click();
    expect(await cell('status').innerText()).toBe('Aborted\ninvalid reduce only mode');
    expect(await cell('next').innerText()).toBe('—');
    expect(await cell('actions').getByRole('button', { name: 'Remove' }).count()).toBe(1);
    // What the table counts is what the exchange holds, and nothing more goes out.
    expect(Number((await cell('orders').innerText()).split('/')[0])).toBe(sent - before);
    await page.waitForTimeout(10_000);
    expect(await slices()).toBe(sent);
    expect((await app.activeOrders(0)).length).toBe(0);
    mkdirSync(SHOTS, { recursive: true });
    await panel().screenshot({ path: resolve(SHOTS, 'delisted-strategies-table.png') });
  }, 180_000);
});
