// The close-position form and the market-order guards on the full trade page, in headless Chromium
// against the local exchange: a partial close that stays partial across a market-list refresh,
// emptied fields that disable the close button, and market orders (place, close, reverse) refused
// while the side of the book they take has no levels, and close-all leaving a position open while its market has no
// price. The exchange's own REST answers say what was (not) traded.
import { mkdirSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { afterAll, beforeAll, describe, expect, test } from 'vitest';
import type { Page } from 'playwright-core';
import { openTradePage, type TradePage } from './harness/tradePage';

let app: TradePage;
let page: Page;
const SHOTS = resolve(__dirname, '../test-results');

type Store = { getState(): Record<string, unknown>; setState(patch: Record<string, unknown>): void };

const control = (path: string) => app.control(path);

/** The exchange empties the ETH bids (pushed to the page as a book change), or gives them back. */
const emptyBids = () => control('/market/book?market_id=0&side=bids&levels=0');
const restoreBids = () => control('/market/book?market_id=0&side=bids');

/** The account's signed ETH position, as the exchange holds it. */
const exchangePosition = () => app.position();

/** The ETH position as the page holds it (its account channel), 0 before it arrives. */
const clientPosition = () =>
  page.evaluate(() => {
    const s = (window as unknown as { __quorlinStream: { app: Store } }).__quorlinStream.app.getState();
    const account = (s.accounts as Record<string, { positions?: Record<string, { position?: unknown }> }>)[String(s.accountIndex)];
    return Number(account?.positions?.['0']?.position ?? 0);
  });

/** Raises the store flag a position row raises: the order panel shows the close form. */
const openCloseForm = () => app.setStore({ displayedForm: { type: 'closePosition' } });

/** What the minute's refetch of the market list writes: the same markets as new records. */
const refetchMarkets = () =>
  page.evaluate(() => {
    const app = (window as unknown as { __quorlinStream: { app: Store } }).__quorlinStream.app;
    const metas = app.getState().perpsOrderBookMetas as Record<string, Record<string, unknown>>;
    app.setState({
      perpsOrderBookMetas: Object.fromEntries(
        Object.entries(metas).map(([k, m]) => [k, { ...m, daily_base_token_volume: Number(m.daily_base_token_volume ?? 0) + 1 }]),
      ),
    });
  });

const placeMarket = (side: 'buy' | 'sell', size: string) => app.placeMarket(side, size);

/** The close form sits in a dialog or in the side panel, by the layout preference. */
const shot = (name: string) => app.shot(name);

/** Back to the order form: the dialog's or the side panel's close control. */
const leaveCloseForm = () => page.locator('[data-testid="modal-close-button"], .qo-close-header button').first().click();

/** While set, the ETH statistics reach the page without a mid or mark price, as before a market is priced. */
let ethUnpriced = false;
function withoutEthPrices(message: string | Buffer): string | Buffer {
  if (!ethUnpriced || typeof message !== 'string' || !message.includes('"market_stats"')) return message;
  const body = JSON.parse(message) as { market_stats?: Record<string, Record<string, unknown>> };
  const eth = body.market_stats?.['0'];
  if (!eth) return message;
  eth.mid_price = '0';
  eth.mark_price = '0';
  return JSON.stringify(body);
}

beforeAll(async () => {
  // Missing builds fail the suite: nothing here is optional.
  app = await openTradePage({ seed: 7, fromServer: withoutEthPrices });
  page = app.page;
}, 120_000);

afterAll(async () => {
  await app?.close();
});

describe('close position and market-order guards on the trade page', () => {
  test('a partial close of 0.1 of 0.37 stays partial across a market-list refresh', async () => {
    await placeMarket('buy', '0.37');
    await expect.poll(exchangePosition, { timeout: 20_000 }).toBeCloseTo(0.37, 4);
    // The client hears of the position on its own channel before the form can follow it.
    await expect.poll(clientPosition, { timeout: 20_000 }).toBeCloseTo(0.37, 4);
    await openCloseForm();
    const size = page.getByTestId('order-size-input');
    await expect.poll(() => size.inputValue(), { timeout: 20_000 }).toBe('0.3700');
    await size.fill('0.1');
    await refetchMarkets();
    // Two frames: time for the form to render and run its effects on the new records.
    await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
    expect(await size.inputValue()).toBe('0.1');
    await shot('close-position-form.png');
    await page.locator('#close-position-button').click();
    await expect.poll(exchangePosition, { timeout: 20_000 }).toBeCloseTo(0.27, 4);
    // A successful close returns to the order form.
    await page.locator('#place-order-button, [data-testid="place-order-blocked"]').first().waitFor({ timeout: 10_000 });
  });

  test('an emptied size or limit price disables the close button; nothing reaches the exchange', async () => {
    await openCloseForm();
    const button = page.locator('#close-position-button');
    const size = page.getByTestId('order-size-input');
    await expect.poll(() => size.inputValue(), { timeout: 10_000 }).toBe('0.2700');
    await size.fill('');
    await expect(button.isDisabled()).resolves.toBe(true);
    await size.fill('0.5'); // more than the position
    await expect(button.isDisabled()).resolves.toBe(true);
    await size.fill('0.1');
    await expect(button.isDisabled()).resolves.toBe(false);
    await page.getByTestId('close-limit').check();
    await page.getByTestId('limit-price-input').fill('');
    const blocked = page.getByTestId('close-position-blocked');
    await expect.poll(() => blocked.textContent()).toBe('Enter Limit Price');
    expect(await blocked.isDisabled()).toBe(true);
    await shot('close-position-no-price.png');
    await blocked.click({ force: true });
    await page.getByTestId('close-limit').uncheck();
    expect(await exchangePosition()).toBeCloseTo(0.27, 4);
    await leaveCloseForm();
  });

  test('market sells and market closes are refused with their reason while the bids are empty', async () => {
    await emptyBids();
    try {
      await openCloseForm();
      await page.getByTestId('close-position-blocked').waitFor({ timeout: 20_000 });
      const closeBlocked = page.getByTestId('close-position-blocked');
      await expect.poll(() => closeBlocked.textContent(), { timeout: 20_000 }).toBe('No Prices in the Order Book');
      expect(await closeBlocked.isDisabled()).toBe(true);
      await shot('close-position-no-bids.png');
      await leaveCloseForm();

      await page.getByTestId('order-kind-market').click();
      await page.getByTestId('sell-button').click();
      await page.getByTestId('order-size-input').fill('0.05');
      const placeBlocked = page.getByTestId('place-order-blocked');
      await expect.poll(() => placeBlocked.textContent(), { timeout: 10_000 }).toBe('No Prices in the Order Book');
      expect(await placeBlocked.isDisabled()).toBe(true);
      await shot('market-sell-no-bids.png');
      await placeBlocked.click({ force: true });
      // A buy takes the asks, which are there.
      await page.getByTestId('buy-button').click();
      await page.locator('#place-order-button').waitFor({ timeout: 10_000 });
      expect(await exchangePosition()).toBeCloseTo(0.27, 4);
    } finally {
      await restoreBids();
    }
  });

  test('reverse: refused while the bids are empty, then one sell of twice the position', async () => {
    const raise = (open: boolean) =>
      page.evaluate(
        (o) => (window as unknown as { __quorlinStream: { app: Store } }).__quorlinStream.app.setState({ showReversePositionModal: o }),
        open,
      );
    const goShort = page.getByTestId('reverse-position-modal').getByRole('button', { name: 'Go Short' });
    await emptyBids();
    try {
      await raise(true);
      await expect.poll(() => goShort.isDisabled(), { timeout: 20_000 }).toBe(true);
      await goShort.click({ force: true });
      expect(await exchangePosition()).toBeCloseTo(0.27, 4);
      await raise(false);
    } finally {
      await restoreBids();
    }
    await raise(true);
    await expect.poll(() => goShort.isDisabled(), { timeout: 20_000 }).toBe(false);
    await shot('reverse-position.png');
    await goShort.click();
    await expect.poll(exchangePosition, { timeout: 20_000 }).toBeCloseTo(-0.27, 4);
  });

  test('close-all leaves a position open while its market has no price, says why, and closes it once priced', async () => {
    const held = await exchangePosition();
    expect(held).not.toBe(0);
    const stats = () =>
      page.evaluate(() => {
        const s = (window as unknown as { __quorlinStream: { app: Store } }).__quorlinStream.app.getState();
        const eth = (s.perpsMarketsStats as Record<string, { mid_price?: unknown; mark_price?: unknown }>)['0'];
        return Number(eth?.mid_price ?? 0) + Number(eth?.mark_price ?? 0);
      });
    const panel = page.getByTestId('user-tables-panel');
    const modal = page.getByTestId('close-all-positions-modal');
    const confirm = modal.getByTestId('confirm-close-all-positions-button');
    await page.setViewportSize({ width: 1440, height: 900 });
    ethUnpriced = true;
    try {
      await expect.poll(stats, { timeout: 20_000 }).toBe(0);
      await panel.getByTestId('tab-positions').click();
      await panel.getByTestId('positions-table').getByTestId('close-all-positions-button').click();
      await confirm.click();
      const row = modal.getByTestId('close-all-error-0');
      await row.waitFor({ timeout: 20_000 });
      expect(await row.innerText()).toContain('No Prices in the Order Book');
      expect(await modal.getByText("1 of your 1 positions couldn't be closed").count()).toBe(1);
      expect(await confirm.innerText()).toBe('Try Again');
      // Nothing was sent: the exchange still holds the whole position.
      expect(await exchangePosition()).toBeCloseTo(held, 4);
      await shot('close-all-no-price.png');
      // On a phone the dialog is a sheet over the page: the whole screen shows it.
      await page.setViewportSize({ width: 390, height: 844 });
      await row.waitFor({ timeout: 10_000 });
      // The phone's trade screen is drawn under the sheet once its loader has gone.
      await page.getByTestId('full-screen-loader').waitFor({ state: 'detached', timeout: 10_000 });
      mkdirSync(SHOTS, { recursive: true });
      await page.screenshot({ path: join(SHOTS, 'close-all-no-price-phone.png') });
    } finally {
      ethUnpriced = false;
      await page.setViewportSize({ width: 1440, height: 900 });
    }
    await expect.poll(stats, { timeout: 20_000 }).toBeGreaterThan(0);
    await confirm.click();
    await expect.poll(exchangePosition, { timeout: 20_000 }).toBe(0);
    await modal.waitFor({ state: 'detached', timeout: 20_000 });
  });
});
