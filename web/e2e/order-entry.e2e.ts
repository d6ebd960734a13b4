// Order entry in headless Chromium against the local exchange with the devnet wallet: a resting
// limit order, a market fill, a grouped order, a five-rung scale order, a refusal forced through
// the control port, and two clicks in the same tick placing one order.
import { afterAll, beforeAll, describe, expect, test } from 'vitest';
import type { Page } from 'playwright-core';
import type { TestExchange } from './harness/exchange';
import { openTradePage, type TradePage } from './harness/tradePage';

let app: TradePage | undefined;
let exchange: TestExchange | undefined;
let page: Page | undefined;

beforeAll(async () => {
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
  const close = p().getByRole('region', { name: /Notifications/ }).getByRole('button', { name: 'Close' });
  for (let i = 0; i < 20 && (await close.count()) > 0; i++) await close.first().click({ timeout: 2_000 }).catch(() => {});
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
    type Store = { getState(): { accountIndex: number; accounts: Record<string, { positions?: Record<string, { position: number; sign: number }> }> } };
    const s = (window as unknown as { __quorlinStream: { app: Store } }).__quorlinStream.app.getState();
    const position = s.accounts[String(s.accountIndex)]?.positions?.['0'];
    return position ? position.position * position.sign : 0;
  });

describe('order entry against the local exchange', () => {
  test('a limit order rests on the book and among the open orders', async () => {
    await kind('limit');
    await fill('limit-price-input', '1000');
    await fill('order-size-input', '0.1');
    await place();
    await expect.poll(newestToastStatus).toMatch(/Open/);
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
      .poll(async () => ((await activeOrders()) as { type: string; trigger_price: number }[]).map((o) => [o.type.replace(/-limit$/, ''), o.trigger_price]), { timeout: 20_000 })
      .toEqual(expect.arrayContaining([['take-profit', 999999], ['stop-loss', 1]]));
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

  // Last: it leaves the page on the spot market.
  test('a spot limit order rests among the open orders', async () => {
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
