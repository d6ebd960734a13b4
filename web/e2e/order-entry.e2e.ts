// Order entry in headless Chromium against the local exchange with the devnet wallet: a resting
// limit order, a market fill, a grouped order, a five-rung scale order, a refusal forced through
// the control port, and two clicks in the same tick placing one order; the order column's account
// overview box with its spot/perps transfer by trading mode, the size slider's press targets, the
// position's SL/TP slippage row and the guide.
import { mkdirSync } from 'node:fs';
import { resolve } from 'node:path';
import { afterAll, beforeAll, describe, expect, test } from 'vitest';
import type { Page } from 'playwright-core';
import type { TestExchange } from './harness/exchange';
import { WALLET_ADDRESS } from './harness/localChain';
import { openTradePage, type TradePage } from './harness/tradePage';
import { services } from './harness/services';

let app: TradePage | undefined;
let exchange: TestExchange | undefined;
let page: Page | undefined;

beforeAll(async () => {
  // Deposits here go through the classic dialog; the outside checkout has its own suite.
  await services.switches({ deposit_flow_fun: 'false' });
  app = await openTradePage({ seed: 3 });
  ({ page, exchange } = app);
}, 120_000);
afterAll(async () => {
  await app?.close();
});

const p = () => page!;
/**
 * Closes the earlier tests' toasts with their own buttons: a stack of them can cover the order
 * panel, and a pointer parked over them keeps them from timing out.
 */
async function closeToasts() {
  const close = p()
    .getByRole('region', { name: /Notifications/ })
    .getByRole('button', { name: 'Close' });
  for (let i = 0; i < 20 && (await close.count()) > 0; i++)
    await close
      .first()
      .click({ timeout: 2_000 })
      .catch(() => {});
}
async function kind(name: string) {
  await closeToasts();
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
    type Store = {
      getState(): { accountIndex: number; accounts: Record<string, { positions?: Record<string, { position: number; sign: number }> }> };
    };
    const s = (window as unknown as { __quorlinStream: { app: Store } }).__quorlinStream.app.getState();
    const position = s.accounts[String(s.accountIndex)]?.positions?.['0'];
    return position ? position.position * position.sign : 0;
  });

const SHOTS = resolve(__dirname, '../test-results');
/** The order column as the user sees it: the order panel and the account overview box under it. */
async function shootOrderColumn(name: string) {
  // A window tall enough for the whole column; the grid's rows keep their height.
  const viewport = p().viewportSize()!;
  await p().setViewportSize({ width: viewport.width, height: 1400 });
  await p().getByTestId('account-overview-box').scrollIntoViewIfNeeded();
  await p().waitForTimeout(300);
  const boxes = await Promise.all(['order-panel', 'account-overview-box'].map((id) => p().getByTestId(id).boundingBox()));
  const [a, b] = boxes as { x: number; y: number; width: number; height: number }[];
  const x = Math.min(a.x, b.x);
  const y = Math.min(a.y, b.y);
  mkdirSync(SHOTS, { recursive: true });
  await p().screenshot({
    path: resolve(SHOTS, name),
    clip: { x, y, width: Math.max(a.x + a.width, b.x + b.width) - x, height: Math.max(a.y + a.height, b.y + b.height) - y },
  });
  await p().setViewportSize(viewport);
}
async function shootNewestToast(name: string) {
  await newestToast().waitFor({ state: 'visible' });
  await p().waitForTimeout(450); // past the toast's entry transition
  mkdirSync(SHOTS, { recursive: true });
  await p().screenshot({ path: resolve(SHOTS, name) });
}
const closeDialog = async (testId: string) => {
  await p().keyboard.press('Escape');
  await p().getByTestId(testId).waitFor({ state: 'detached', timeout: 5_000 });
};
const tradingMode = () =>
  p().evaluate(
    () =>
      (window as unknown as { __quorlinStream: { app: { getState(): { accountTradingMode: number } } } }).__quorlinStream.app.getState()
        .accountTradingMode,
  );
/** Through the account's trading-mode dialog, as a trader switches; waits for the exchange's answer. */
async function switchTradingMode(button: 'use-classic-trading-account' | 'use-unified-trading-account') {
  const before = await tradingMode();
  await p().getByTestId('account-trading-mode-button').first().click();
  await p().getByTestId(button).click();
  await expect.poll(tradingMode, { timeout: 30_000 }).not.toBe(before);
}
/** The account's USDC on each side, as the exchange holds it. */
async function usdcSides(): Promise<{ spot: number; perps: number }> {
  const r = await fetch(`${exchange!.origin}/api/v1/account?by=l1_address&value=${WALLET_ADDRESS}`);
  const body = (await r.json()) as {
    accounts: { account_type: number; collateral: string; assets?: { asset_id: number; balance: string }[] }[];
  };
  const main = body.accounts.find((a) => a.account_type === 0)!;
  return { perps: Number(main.collateral), spot: Number(main.assets?.find((a) => a.asset_id === 3)?.balance ?? 0) };
}
describe('order entry against the local exchange', () => {
  test('a limit order rests on the book and among the open orders', async () => {
    await kind('limit');
    await fill('limit-price-input', '1000');
    await fill('order-size-input', '0.1');
    await place();
    await expect.poll(newestToastStatus).toMatch(/Open/);
    // The final toast on a desktop window, then on a phone, where the toasts move to the top right.
    const viewport = p().viewportSize()!;
    await p().setViewportSize({ width: 1440, height: 900 });
    await shootNewestToast('order-toast-desktop.png');
    await p().setViewportSize({ width: 390, height: 844 });
    await shootNewestToast('order-toast-phone.png');
    await p().setViewportSize(viewport);
    await expect.poll(async () => (await activeOrders()).length).toBeGreaterThan(0);
  });

  test('a market order fills into a position', async () => {
    const before = await positionSize();
    await kind('market');
    await fill('order-size-input', '0.05');
    await place();
    await expect.poll(newestToastStatus).toMatch(/Filled/);
    await expect.poll(positionSize).toBeCloseTo(before + 0.05, 4);
  });

  test('a grouped order carries its take-profit and stop-loss', async () => {
    await kind('market');
    await fill('order-size-input', '0.05');
    await p().getByTestId('tp-sl-switch').check();
    await fill('take_profit-trigger', '999999');
    await fill('stop_loss-trigger', '1');
    await place();
    await expect.poll(newestToastStatus).toMatch(/Filled/);
    // The children wait on the exchange for the mark to reach them (limit children by default).
    await expect
      .poll(
        async () =>
          ((await activeOrders()) as { type: string; trigger_price: number }[]).map((o) => [
            o.type.replace(/-limit$/, ''),
            o.trigger_price,
          ]),
        { timeout: 20_000 },
      )
      .toEqual(
        expect.arrayContaining([
          ['take-profit', 999999],
          ['stop-loss', 1],
        ]),
      );
  });

  test('a scale order of five rungs goes out as one batch', async () => {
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

  test('a refusal shows the mapped message', async () => {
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
  test('two clicks in the same tick place one order', async () => {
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

  test('the account overview box opens the deposit; a unified account is offered no spot/perps transfer', async () => {
    await closeToasts();
    const box = p().getByTestId('account-overview-box');
    await expect.poll(() => box.getByTestId('account-overview-perps-equity').textContent()).toMatch(/\$[\d,]+\.\d\d/);
    await box.getByTestId('deposit-button').click();
    await p().getByTestId('deposit-modal').waitFor({ timeout: 10_000 });
    await closeDialog('deposit-modal');
    // One USDC balance: nothing to move between its sides.
    expect(await tradingMode()).toBe(1);
    expect(await box.getByRole('button', { name: /Transfer|Spot/ }).count()).toBe(0);
    await shootOrderColumn('order-column-overview-unified.png');
  });

  test("the slider's 50 % press target sets half the maximum size, and the order goes out at that size", async () => {
    await kind('limit');
    await fill('limit-price-input', '1000');
    const size = () => p().getByTestId('order-size-input').inputValue();
    // The keyboard's End key takes the slider to its maximum.
    await p().getByRole('slider', { name: 'percentage' }).focus();
    await p().keyboard.press('End');
    await expect.poll(() => p().getByTestId('size-percentage').inputValue()).toBe('100');
    await expect.poll(async () => Number(await size())).toBeGreaterThan(0);
    const max = Number(await size());
    await p().getByTestId('size-slider-target-1').click();
    await expect.poll(() => p().getByTestId('size-percentage').inputValue()).toBe('50');
    await expect.poll(async () => Number(await size())).toBeLessThan(max);
    const half = Number(await size());
    // Rounded down to the market's size unit (0.0001 ETH).
    expect(half).toBeGreaterThan(max / 2 - 0.0002);
    expect(half).toBeLessThanOrEqual(max / 2);
    await shootOrderColumn('order-column-overview-slider.png');
    const before = (await app!.activeOrders()).length;
    await place();
    await expect.poll(async () => (await app!.activeOrders()).length, { timeout: 20_000 }).toBe(before + 1);
    const sizes = (await app!.activeOrders()).map((o) => Number(o.initial_base_amount));
    expect(sizes).toContain(half);
  });

  test("the position's SL/TP slippage row opens the SL/TP slippage dialog", async () => {
    await closeToasts();
    expect(await positionSize()).not.toBe(0);
    await app!.setStore({ displayedForm: { type: 'modifyPosition' } });
    const row = p().getByTestId('position-details').getByTestId('position-sltp-slippage');
    await expect.poll(() => row.textContent(), { timeout: 15_000 }).toMatch(/^Max: [\d.]+%$/);
    await app!.shot('modify-position-sltp-slippage-row.png');
    await row.click();
    const dialog = p().getByTestId('maxSLTPSlippage-modal');
    await dialog.waitFor({ timeout: 5_000 });
    expect(await dialog.textContent()).toContain('Adjust Maximum SL/TP Slippage');
    await closeDialog('maxSLTPSlippage-modal');
    await app!.setStore({ displayedForm: { type: 'placeOrder' } });
    await p().getByTestId('position-details').waitFor({ state: 'detached', timeout: 5_000 });
  });

  test("the order-types guide's captions take turns in one line; with reduced motion the last one stays", async () => {
    await closeToasts();
    await p().getByTestId('order-kind-advanced').click();
    await p().getByTestId('order-kind-guide-twap').click();
    const card = p().getByTestId('order-types-modal').locator('.qi-order-type-card');
    await card.waitFor({ timeout: 5_000 });
    const shown = () => card.locator('.otc-caption').evaluateAll((els) => els.map((e) => Number(getComputedStyle(e).opacity) > 0.5));
    const tops = await card.locator('.otc-caption').evaluateAll((els) => els.map((e) => Math.round(e.getBoundingClientRect().top)));
    expect(new Set(tops).size).toBe(1);
    await expect.poll(shown).toEqual([true, false, false]);
    await expect.poll(shown, { timeout: 5_000 }).toEqual([false, true, false]);
    await app!.shot('order-types-guide-caption.png');
    await expect.poll(shown, { timeout: 5_000 }).toEqual([false, false, true]);
    await p().emulateMedia({ reducedMotion: 'reduce' });
    await expect.poll(shown).toEqual([false, false, true]);
    await p().emulateMedia({ reducedMotion: null });
    await closeDialog('order-types-modal');
  });

  // Last: it leaves the page on the spot market.
  // Leaves the account classic with its free USDC on spot, so only the spot order follows; and it
  // comes before that order, whose locked USDC would keep a unified account from switching.
  test('a classic account is offered the spot/perps transfer, opening from spot, and Max fills what the exchange takes on either side', async () => {
    await closeToasts();
    const box = p().getByTestId('account-overview-box');
    const transfer = box.getByTestId('spot-perps-transfer-button');
    await switchTradingMode('use-classic-trading-account');
    await transfer.waitFor({ timeout: 10_000 });
    await shootOrderColumn('order-column-overview-classic.png');
    const dialog = p().getByTestId('spot-perps-transfer-modal');
    // Leaving unified mode puts the whole USDC balance on perpetuals; the last leg leaves spot funded for the spot order below.
    const legs = [
      ['Perps', 'Transfer funds to Spot'],
      ['Spot', 'Transfer funds to Perps'],
      ['Perps', 'Transfer funds to Spot'],
    ] as const;
    for (const [from, button] of legs) {
      const before = await usdcSides();
      await closeToasts();
      await transfer.click();
      if (from === 'Perps') await dialog.getByTestId('spot-perps-swap').click();
      expect(await dialog.getByTestId('spot-perps-source').innerText()).toContain(from);
      await dialog.getByRole('button', { name: 'Max' }).click();
      const max = Number(await dialog.getByTestId('spot-perps-amount').inputValue());
      expect(max).toBeGreaterThan(0);
      expect(await dialog.getByTestId('spot-perps-submit').innerText()).toBe(button);
      await dialog.getByTestId('spot-perps-submit').click();
      await dialog.waitFor({ state: 'detached', timeout: 30_000 });
      await p().getByText('Transfer successful').first().waitFor({ timeout: 15_000 });
      const moved = from === 'Spot' ? max : -max;
      await expect.poll(async () => (await usdcSides()).perps, { timeout: 15_000 }).toBeCloseTo(before.perps + moved, 6);
      expect((await usdcSides()).spot).toBeCloseTo(before.spot - moved, 6);
    }
  });

  test('a spot limit order rests among the open orders', async () => {
    await p().goto(p().url().replace('/trade/ETH', '/trade/ETH_USDC'));
    const auth = p().getByTestId('authenticate-modal');
    if (
      await auth.waitFor({ timeout: 5_000 }).then(
        () => true,
        () => false,
      )
    )
      await p().getByTestId('auth-main').click();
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
