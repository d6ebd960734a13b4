// The referrals page against the local exchange: the owner creates a code from the invite
// button and opens the page from the invite modal; another wallet registers the code through
// the exchange's REST (a setup step); the page lists it, renames the code once and shows points.
import { mkdirSync } from 'node:fs';
import { resolve } from 'node:path';
import { afterAll, beforeAll, describe, expect, test } from 'vitest';
import { openTradePage, type TradePage } from './harness/tradePage';

const SHOTS = resolve(__dirname, '../test-results');
// The exchange's default request key, which the e2e build signs with too.
const REQUEST_KEY = 'qrl-app-v1';
const REFEREE = '0x00000000000000000000000000000000000000b2';
let app: TradePage;

const page = () => app.page;
const header = () => page().getByTestId('referrals-header');
const statValues = () => header().locator('.q-referrals-stat-value').allInnerTexts();

/** Registers a code for a wallet the way the client does, with the keyed proof. */
async function useCode(address: string, code: string) {
  const body = new URLSearchParams({
    l1_address: address,
    referral_code: code,
    discord: '',
    telegram: '@referee',
    x: '',
    signature: btoa(address + code + REQUEST_KEY),
  });
  const r = await fetch(`${app.exchange.origin}/api/v1/referral/use`, {
    method: 'POST',
    body,
    headers: { 'content-type': 'application/x-www-form-urlencoded' },
  });
  return ((await r.json()) as { code: number }).code;
}

beforeAll(async () => {
  app = await openTradePage({ seed: 53 });
  mkdirSync(SHOTS, { recursive: true });
}, 180_000);

afterAll(async () => {
  await app?.close();
});

describe('referrals page', () => {
  let code = '';

  test('the invite button creates the code and its modal leads to an empty referrals page', async () => {
    await page().getByTestId('referral-share-button').click({ timeout: 20_000 });
    await page().getByTestId('referral-modal').waitFor();
    code = (await page().getByTestId('referral-code').innerText()).trim();
    expect(code).toMatch(/^[A-Z0-9]{4,14}$/);
    await page().getByRole('button', { name: 'View Referrals' }).click();
    await page().waitForURL(/\/referrals$/);
    await expect.poll(() => page().getByTestId('referrals-own-code').innerText(), { timeout: 20_000 }).toBe(code);
    await page().getByText('No Referrals').waitFor({ timeout: 20_000 });
    await expect.poll(statValues, { timeout: 20_000 }).toEqual(['0.00', '0.00', '0']);
  });

  test('a wallet that used the code is listed with its date, a New badge and its volume breakdown', async () => {
    expect(await useCode(REFEREE, code)).toBe(200);
    // Another timeline asks again; the list and the totals follow.
    await header().getByTestId('referrals-timeline').selectOption('1w');
    const row = page().getByTestId('referrals-table').getByTestId('row-0');
    await row.waitFor({ timeout: 20_000 });
    expect(await row.getByTestId('row-0-cell-l1_address').innerText()).toMatch(/^0x0000\.\.\.00b2\s*New$/);
    expect(await row.getByTestId('row-0-cell-used_at').innerText()).toMatch(/^\d{1,2}\/\d{1,2}\/\d{4}$/);
    expect(await row.getByTestId('row-0-cell-estimated_fees_saved').innerText()).toBe('$0.00');
    await expect.poll(statValues, { timeout: 20_000 }).toEqual(['0.00', '0.00', '1']);
    await row.getByTestId('referral-volume').hover();
    const breakdown = page().getByTestId('referral-volume-breakdown').first();
    await breakdown.waitFor({ timeout: 5_000 });
    expect(await breakdown.innerText()).toMatch(
      /Volume Breakdown\s+Web browser volume\s+0\.00\s+Mobile browser volume\s+0\.00\s+Mobile app volume\s+0\.00\s+Other\s+0\.00/,
    );
    await page().screenshot({ path: resolve(SHOTS, 'referrals-page.png') });
  });

  test('customising upper-cases what is typed and the exchange takes the new code once', async () => {
    await header().getByTestId('customize-referral-code').click();
    const dialog = page().getByTestId('custom-referral-code-modal');
    await dialog.waitFor();
    const input = dialog.getByTestId('custom-referral-code-input');
    await input.fill('my code');
    expect(await input.inputValue()).toBe('MY CODE');
    await dialog.getByText('You can change custom referral code just once').waitFor();
    await dialog.screenshot({ path: resolve(SHOTS, 'referrals-custom-code.png') });
    await dialog.getByTestId('custom-referral-code-save').click();
    await page().getByText('Referral code updated successfully').waitFor({ timeout: 20_000 });
    expect(await input.inputValue()).toBe('');
    await expect.poll(() => page().getByTestId('referrals-own-code').innerText(), { timeout: 20_000 }).toBe('MYCODE');
    // The exchange knows the new code: another wallet can register it.
    expect(await useCode('0x00000000000000000000000000000000000000b3', 'MYCODE')).toBe(200);
    await page().keyboard.press('Escape');
    await dialog.waitFor({ state: 'detached' });
  });

  test('the points modal lists the referees, with the multiplier column on the weekly tab only', async () => {
    await app.setStore({ showReferralPoints: true });
    const modal = page().getByTestId('referral-points-modal');
    await modal.waitFor();
    const all = modal.getByTestId('referral-points-all');
    expect(await all.innerText()).toBe('All (0)');
    expect(await all.getAttribute('aria-selected')).toBe('true');
    // The list follows the current code: the wallet that registered MYCODE.
    await modal.getByText('0x0000...00b3').waitFor({ timeout: 20_000 });
    expect(await modal.getByText('Referral Points %').count()).toBe(0);
    await modal.getByTestId('referral-points-weekly').click();
    await modal.getByText('Referral Points %').waitFor();
    expect(await modal.getByTestId('referral-points-link').innerText()).toMatch(/\/\?referral=MYCODE$/);
    await modal.getByText(/You'll earn \d+(\.\d+)?% of the points earned by your referees/).waitFor();
    await modal.screenshot({ path: resolve(SHOTS, 'referral-points-modal.png') });
    await page().keyboard.press('Escape');
    await modal.waitFor({ state: 'detached' });
  });

  test('on a phone the totals stack in their own boxes under the code', async () => {
    await page().setViewportSize({ width: 390, height: 844 });
    await expect.poll(() => header().getByTestId('referrals-stats').count(), { timeout: 10_000 }).toBe(0);
    expect(await statValues()).toEqual(['0.00', '0.00', '1']);
    expect(await header().getByTestId('referrals-copy-code').isEnabled()).toBe(true);
    await page().screenshot({ path: resolve(SHOTS, 'referrals-page-phone.png') });
  });
});
