// The trade page's order panel with the keyboard alone, against the local exchange: Tab reaches the
// panel from the top of the page and walks its controls in reading order with a visible focus
// ring; the order kinds are one tab stop moved along with the arrows and chosen with Enter, the
// side with the arrows, the Advanced menu opens with Enter and closes with Escape back on its
// trigger; a limit order is placed and confirmed with Enter and checked on the exchange.
import type { Page } from 'playwright-core';
import { afterAll, beforeAll, describe, expect, test } from 'vitest';
import { dismissAccountTypeOffer, openTradePage, type TradePage } from './harness/tradePage';

let app: TradePage;
let page: Page;

beforeAll(async () => {
  app = await openTradePage({ seed: 61 });
  page = app.page;
  await dismissAccountTypeOffer(page, 10_000);
}, 120_000);
afterAll(async () => {
  await app?.close();
});

/** The focused element: its test id (or role and name), whether it is in the order panel, and its ring. */
const focused = () =>
  page.evaluate(() => {
    const el = document.activeElement as HTMLElement | null;
    if (!el || el === document.body) return { id: 'body', inPanel: false, ring: false };
    const s = getComputedStyle(el);
    const ring =
      (s.outlineStyle !== 'none' && parseFloat(s.outlineWidth) > 0) ||
      s.boxShadow !== 'none' ||
      !!el.closest('.q-input:focus-within, .qq-size:focus-within');
    const name =
      el.getAttribute('data-testid') ??
      (el.id || `${el.getAttribute('role') ?? el.tagName.toLowerCase()}:${el.getAttribute('aria-label') ?? el.textContent?.trim()}`);
    return { id: name, inPanel: !!el.closest('[data-testid="order-panel"]'), ring };
  });

/** Presses Tab until the focus is on `id`, noting every stop inside the panel on the way. */
async function tabTo(id: string, stops: string[] = [], limit = 150) {
  for (let i = 0; i < limit; i++) {
    const now = await focused();
    if (now.id === id) return now;
    await page.keyboard.press('Tab');
    const next = await focused();
    if (next.inPanel) stops.push(next.id);
  }
  const target = await page.evaluate(
    (t) => document.getElementById(t)?.outerHTML.slice(0, 300) ?? document.querySelector(`[data-testid="${t}"]`)?.outerHTML.slice(0, 300),
    id,
  );
  throw new Error(`Tab never reached ${id} (${target}); stops in the panel: ${stops.join(', ')}`);
}

const selectedKind = () => page.getByTestId('order-panel').locator('[role="tab"][aria-selected="true"]').getAttribute('data-testid');

describe('the order panel with the keyboard alone', () => {
  test('Tab reaches the order kinds from the top of the page, and they are one stop moved with the arrows', async () => {
    await page.locator('#place-order-button, [data-testid="place-order-blocked"]').first().waitFor({ timeout: 30_000 });
    // A new account is offered the account types once: Escape closes the offer.
    if (await page.getByTestId('switch-tier-modal').isVisible()) {
      await page.keyboard.press('Escape');
      await page.getByTestId('switch-tier-modal').waitFor({ state: 'detached' });
    }
    await page.evaluate(() => (document.activeElement as HTMLElement | null)?.blur());
    const kinds = await tabTo('order-kind-market');
    expect(kinds.ring).toBe(true);
    await page.keyboard.press('ArrowRight');
    expect((await focused()).id).toBe('order-kind-limit');
    expect(await selectedKind()).toBe('order-kind-market'); // tabs wait for Enter
    await page.keyboard.press('Enter');
    expect(await selectedKind()).toBe('order-kind-limit');

    // the Advanced menu: Enter opens it, the arrows walk its kinds and guides, Escape closes it on its trigger
    await page.keyboard.press('ArrowRight');
    expect((await focused()).id).toBe('order-kind-advanced');
    await page.keyboard.press('Enter');
    await page.getByRole('menu').waitFor();
    await page.keyboard.press('ArrowDown');
    expect((await focused()).id).toMatch(/^order-kind-/);
    await page.keyboard.press('Escape');
    await page.getByRole('menu').waitFor({ state: 'detached' });
    expect((await focused()).id).toBe('order-kind-advanced');
    expect(await selectedKind()).toBe('order-kind-limit');
  }, 60_000);

  test('the panel walks in reading order with a focus ring, and a limit order goes to the exchange', async () => {
    // From the chosen kind, Tab leaves the tab list for the side switch.
    await page.getByTestId('order-kind-limit').focus();
    await page.keyboard.press('Tab');
    expect((await focused()).id).toBe('buy-button');
    await page.keyboard.press('ArrowRight'); // a radio is chosen as the focus reaches it
    expect(await page.getByTestId('sell-button').getAttribute('aria-checked')).toBe('true');
    await page.keyboard.press('ArrowLeft');
    expect(await page.getByTestId('buy-button').getAttribute('aria-checked')).toBe('true');

    const stops: string[] = [];
    const rings: boolean[] = [];
    for (const [field, text] of [
      ['limit-price-input', '1000'],
      ['order-size-input', '0.05'],
    ]) {
      rings.push((await tabTo(field, stops, 20)).ring);
      await page.keyboard.press('Control+a');
      await page.keyboard.type(text);
      expect(await page.getByTestId(field).inputValue()).toBe(text);
    }
    // The button takes the form's new state a moment after the last key.
    await expect.poll(() => page.locator('#place-order-button').isEnabled(), { timeout: 5_000 }).toBe(true);
    const place = await tabTo('place-order-button', stops, 30);
    rings.push(place.ring);
    expect(rings).toEqual([true, true, true]);
    // reading order: price before size before the place button, nothing of the panel skipped back
    expect(stops.indexOf('limit-price-input')).toBeLessThan(stops.indexOf('order-size-input'));

    await page.keyboard.press('Enter');
    const confirm = page.getByTestId('confirm-order-modal');
    if (
      await confirm.waitFor({ timeout: 3_000 }).then(
        () => true,
        () => false,
      )
    ) {
      await tabTo('confirm-order-button', [], 10);
      await page.keyboard.press('Enter');
    }
    await expect
      .poll(async () => (await app.activeOrders()).map((o) => [Number(o.price), Number(o.initial_base_amount)]), { timeout: 20_000 })
      .toEqual([[1000, 0.05]]);
  }, 90_000);
});
