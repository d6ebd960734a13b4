// Referral codes end to end on the local exchange: one trader creates a code from the invite
// button; a visitor arrives through its link, the code waits through sign-in and is registered
// from the entry modal with a contact; the exchange lists the visitor under the code's owner.
import { mkdirSync } from 'node:fs';
import { resolve } from 'node:path';
import { afterAll, beforeAll, describe, expect, test } from 'vitest';
import type { Browser, Page } from 'playwright-core';
import { launchBrowser, openPage } from './harness/browser';
import { serveDist, type StaticServer } from './harness/staticServer';
import { openTradePage, giveDevnetWalletKey, type TradePage } from './harness/tradePage';

const SHOTS = resolve(__dirname, '../test-results');
let owner: TradePage;
let site: StaticServer;
let visitorBrowser: Browser;
let visitor: Page;

const l1Address = (page: Page) =>
  page.evaluate(
    () =>
      (window as unknown as { __quorlinStream: { app: { getState(): { l1Address: string } } } }).__quorlinStream.app.getState().l1Address,
  );
const storedCode = (page: Page) => page.evaluate(() => localStorage.getItem('referralCode'));

beforeAll(async () => {
  owner = await openTradePage({ seed: 31 });
  site = await serveDist();
  visitorBrowser = await launchBrowser();
  ({ page: visitor } = await openPage(visitorBrowser));
  // The visitor's wallet: the devnet wallet's test key 2, for this page only.
  await giveDevnetWalletKey(visitor, 2);
}, 180_000);

afterAll(async () => {
  await visitorBrowser?.close();
  await site?.close();
  await owner?.close();
});

describe('referral codes', () => {
  let code = '';

  test('the invite button creates the account code and shows its link', async () => {
    const page = owner.page;
    // The navigation bar's right side: the latest block beside the invite button.
    await page.getByTestId('block-height-pill').waitFor({ timeout: 20_000 });
    expect(await page.getByTestId('block-height-pill').innerText()).toMatch(/Block\s*\d+/);
    await page.getByTestId('referral-share-button').waitFor({ timeout: 20_000 });
    mkdirSync(SHOTS, { recursive: true });
    await page.getByTestId('navbar').screenshot({ path: resolve(SHOTS, 'navbar-block-and-invite.png') });
    await page.getByTestId('referral-share-button').click();
    await page.getByTestId('referral-modal').waitFor();
    code = (await page.getByTestId('referral-code').innerText()).trim();
    expect(code).toMatch(/^[A-Z0-9]{8}$/);
    expect(await page.getByTestId('referral-link').innerText()).toMatch(new RegExp(`/\\?referral=${code}$`));
    await page.getByTestId('referral-modal').screenshot({ path: resolve(SHOTS, 'referral-invite-modal.png') });
    await page.keyboard.press('Escape');
  });

  test('a visitor keeps the code through sign-in and registers it with a contact', async () => {
    await visitor.goto(`${site.url}/?referral=${code}`);
    await visitor.getByText('Referral code will be used after login').waitFor({ timeout: 20_000 });
    expect(await storedCode(visitor)).toBe(code);

    // Sign-in by hand: the entry opens over the first visit's terms as soon as the account exists.
    await visitor.goto(`${site.url}/trade/ETH`);
    expect(await storedCode(visitor)).toBe(code);
    await visitor.getByTestId('navbar-connect').click({ timeout: 15_000 });
    await visitor.getByTestId('wallet-option-org.quorlin.devnet-wallet').click({ timeout: 5_000 });
    const auth = visitor.getByTestId('authenticate-modal');
    if (
      await auth.waitFor({ timeout: 10_000 }).then(
        () => true,
        () => false,
      )
    ) {
      await visitor.getByTestId('auth-main').click();
      await auth.waitFor({ state: 'detached', timeout: 20_000 });
    }
    const modal = visitor.getByTestId('referral-code-modal');
    await modal.waitFor({ timeout: 20_000 });
    expect(await visitor.getByTestId('referral-entry-code').inputValue()).toBe(code);
    const address = await l1Address(visitor);
    expect(await visitor.getByTestId('referral-entry-address').inputValue()).toBe(address);

    // No contact: nothing is sent, the form asks for one and Submit waits for it.
    await visitor.getByTestId('referral-entry-submit').click();
    await visitor.getByText('You must share at least one social account so we can reach you').waitFor();
    expect(await visitor.getByTestId('referral-entry-submit').isDisabled()).toBe(true);
    await visitor.getByTestId('referral-entry-telegram').fill('@visitor');
    await modal.screenshot({ path: resolve(SHOTS, 'referral-entry-modal.png') });
    await visitor.getByTestId('referral-entry-submit').click();
    await visitor.getByText('Request submitted successfully').waitFor({ timeout: 20_000 });
    await modal.waitFor({ state: 'detached' });
    expect(await storedCode(visitor)).toBeNull();
    const terms = visitor.getByTestId('tos-accept');
    if (
      await terms.waitFor({ timeout: 5_000 }).then(
        () => true,
        () => false,
      )
    )
      await terms.click();

    const ownerAddress = await l1Address(owner.page);
    const listed = (await (await fetch(`${owner.exchange.origin}/api/v1/referral/userReferrals?l1_address=${ownerAddress}`)).json()) as {
      referrals: { l1_address: string; referral_code: string }[];
    };
    expect(listed.referrals.map((r) => [r.l1_address.toLowerCase(), r.referral_code])).toEqual([[address.toLowerCase(), code]]);

    // Used once: a reload does not ask again.
    await visitor.reload();
    await visitor.getByTestId('order-panel').waitFor({ timeout: 20_000 });
    await visitor.waitForTimeout(1_500);
    expect(await visitor.getByTestId('referral-code-modal').count()).toBe(0);
  });

  test('the exchange refuses a second use and the form stays open with the refusal', async () => {
    await visitor.goto(`${site.url}/trade/ETH?referral=${code}`);
    const modal = visitor.getByTestId('referral-code-modal');
    await modal.waitFor({ timeout: 20_000 });
    await visitor.getByTestId('referral-entry-discord').fill('visitor#1');
    await visitor.getByTestId('referral-entry-submit').click();
    await visitor.getByText('Referral code already used').waitFor({ timeout: 20_000 });
    expect(await modal.isVisible()).toBe(true);
    // Closing forgets the code and the address's query.
    await visitor.keyboard.press('Escape');
    await modal.waitFor({ state: 'detached' });
    expect(await storedCode(visitor)).toBeNull();
    expect(new URL(visitor.url()).search).toBe('');
  });
});
