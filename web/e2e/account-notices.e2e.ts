// What an account is offered by the exchange and answers back: the account-type offer a new
// account gets until it answers it, whose Confirm moves the account to the type picked on the
// exchange's own books, and an announcement
// pushed to the account, whose acknowledgement the exchange records so it is not heard again.
import { AxeBuilder } from '@axe-core/playwright';
import { afterAll, beforeAll, describe, expect, test } from 'vitest';
import { DESKTOP, shotDesktopAndPhone } from './harness/screenshots';
import { openTradePage, type TradePage } from './harness/tradePage';

let app: TradePage;

async function noAxeViolations(testId: string) {
  const axe = await new AxeBuilder({ page: app.page }).include(`[data-testid="${testId}"]`).analyze();
  expect(axe.violations.map((v) => v.id)).toEqual([]);
}

type Notice = { id: number; acknowledged: boolean; content?: { title?: string } };
async function exchangeNotices(): Promise<Notice[]> {
  const r = await fetch(`${app.exchange.control}/account/notifications?account_index=${await app.accountIndex()}`);
  return ((await r.json()) as { notifications: Notice[] }).notifications;
}

beforeAll(async () => {
  app = await openTradePage({ seed: 61, keepAccountTypeOffer: true });
  await app.page.setViewportSize(DESKTOP);
}, 180_000);

afterAll(async () => {
  await app?.close();
}, 60_000);

describe('account notices', () => {
  test('the account-type offer opens by itself, is offered again after a reload, and Confirm makes the account premium at the exchange', async () => {
    const offer = app.page.getByTestId('switch-tier-modal');
    await offer.waitFor({ timeout: 20_000 });
    // Neither confirmed nor dismissed: the next visit offers it again.
    await app.page.reload();
    await offer.waitFor({ timeout: 30_000 });
    expect((await app.accountRead<{ user_tier: string }>('accountLimits')).user_tier).toBe('standard');
    await shotDesktopAndPhone(app.page, 'account-type-offer', () => app.page.getByTestId('switch-tier-modal'));
    await noAxeViolations('switch-tier-modal');
    // Premium is picked already; the keyboard reaches Confirm like the pointer does.
    await offer.getByTestId('switch-tier-confirm').focus();
    await app.page.keyboard.press('Enter');
    await app.page.getByText('Account type changed successfully.').waitFor({ timeout: 15_000 });
    await offer.waitFor({ state: 'detached', timeout: 10_000 });
    const limits = await app.accountRead<{ user_tier: string; user_tier_last_update?: number }>('accountLimits');
    expect(limits.user_tier).toBe('premium');
    expect(limits.user_tier_last_update).toBeGreaterThan(0);

    // Confirmed: no longer offered by itself, still one click away on the portfolio.
    await app.page.reload();
    await app.page.getByTestId('order-panel').waitFor({ timeout: 30_000 });
    await app.page.waitForTimeout(5_000);
    expect(await offer.count()).toBe(0);
    await app.page.evaluate(() => {
      history.pushState({}, '', '/portfolio');
      dispatchEvent(new PopStateEvent('popstate'));
    });
    const button = app.page.getByRole('button', { name: 'Switch account type' });
    await button.waitFor({ timeout: 30_000 });
    await button.focus();
    await app.page.keyboard.press('Enter');
    await offer.waitFor({ timeout: 10_000 });
    expect(await offer.getByTestId('tier-card-premium').getAttribute('aria-checked')).toBe('true');
    await app.page.keyboard.press('Escape');
    await offer.waitFor({ state: 'detached' });
  }, 120_000);

  test('an announcement pushed to the account opens; "Got It!" acknowledges it at the exchange', async () => {
    const account = await app.accountIndex();
    await app.control(
      `/account/announce?account_index=${account}&title=${encodeURIComponent('Scheduled upgrade')}&message=${encodeURIComponent('Trading pauses for five minutes at 02:00 UTC.')}`,
    );
    const dialog = app.page.getByTestId('account-announcement-modal');
    await dialog.waitFor({ timeout: 20_000 });
    expect(await dialog.innerText()).toContain('Trading pauses for five minutes at 02:00 UTC.');
    const [pushed] = await exchangeNotices();
    expect(pushed).toMatchObject({ acknowledged: false, content: { title: 'Scheduled upgrade' } });
    await shotDesktopAndPhone(app.page, 'account-announcement', () => app.page.getByTestId('account-announcement-modal'));
    await noAxeViolations('account-announcement-modal');
    await dialog.getByTestId('account-announcement-confirm').click();
    await dialog.waitFor({ state: 'detached', timeout: 10_000 });
    await expect.poll(async () => (await exchangeNotices()).map((n) => n.acknowledged), { timeout: 10_000 }).toEqual([true]);

    // A new session of the account is not told again.
    await app.page.goto(new URL('/trade/ETH', app.page.url()).href);
    await app.page.getByTestId('order-panel').waitFor({ timeout: 30_000 });
    await expect.poll(() => app.accountIndex(), { timeout: 30_000 }).toBe(account);
    await app.page.waitForTimeout(3_000);
    expect(await dialog.count()).toBe(0);
  }, 90_000);
});
