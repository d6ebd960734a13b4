// The outside deposit checkout against its devnet kit (devnet/checkout) and the checkout's hosted
// stand-in (devnet/services checkout.mjs), which pays through the local chain's main contract so
// the local exchange credits the account. Checked on the service's own record of the routes it was
// given and on the exchange's collateral: the top banner follows the integration in use, a main
// account's checkout pays its account index, a blocked or failing checkout falls back to the classic
// dialog, and the settings toggle switches the integration.
import { AxeBuilder } from '@axe-core/playwright';
import { mkdirSync } from 'node:fs';
import { resolve } from 'node:path';
import { afterAll, beforeAll, describe, expect, test } from 'vitest';
import { openTradePageOnChain, exchangeCollateral, type LocalChain } from './harness/localChain';
import { services, SERVICES_ORIGIN } from './harness/services';
import { dismissAccountTypeOffer, type TradePage } from './harness/tradePage';

let chain: LocalChain;
let app: TradePage;
const SHOTS = resolve(__dirname, '../test-results');
const BANNER = 'Deposit from any chain or exchange in a few clicks.';

interface CheckoutRecord {
  opened: { id: string; user: string; route: Record<string, unknown> }[];
  deposits: { id: string; state: string; toAmountBaseUnit: string; fromChainId: string }[];
  refused: number;
}
const record = async () => (await fetch(`${SERVICES_ORIGIN}/control/checkout`)).json() as Promise<CheckoutRecord>;
const command = async (name: string, body: unknown) => {
  const r = await fetch(`${SERVICES_ORIGIN}/control/checkout/${name}`, { method: 'POST', body: JSON.stringify(body) });
  expect(r.ok).toBe(true);
};

const kit = () => app.page.getByTestId('checkout-kit');
const banner = () => app.page.getByText(BANNER);

async function clickDeposit() {
  await app.page.getByTestId('wallet-dropdown').click({ timeout: 20_000 });
  await app.page.getByTestId('wallet-dropdown-content').getByTestId('deposit-button').click();
}

async function reload() {
  await app.page.reload();
  await dismissAccountTypeOffer(app.page);
}

beforeAll(async () => {
  ({ chain, app } = await openTradePageOnChain(59, 1000));
  await app.page.setViewportSize({ width: 1440, height: 900 });
  await dismissAccountTypeOffer(app.page);
}, 180_000);

afterAll(async () => {
  await services.switches({ deposit_flow_switch: null });
  await app?.close();
  await chain?.stop();
});

describe('outside deposit checkout', () => {
  test(
    'a main account sees the banner; its checkout pays its account index and the exchange credits it',
    { timeout: 120_000 },
    async () => {
      await banner().waitFor({ timeout: 20_000 });
      const before = await exchangeCollateral(app);
      await clickDeposit();
      await kit().waitFor({ timeout: 10_000 });
      expect(await kit().getByRole('heading').innerText()).toBe('Deposit USDC Perps');
      await expect
        .poll(() =>
          kit()
            .getByTestId('checkout-kit-amount')
            .evaluate((el) => el === document.activeElement),
        )
        .toBe(true);

      // The least a source pays: 2 dollars for USDC, 5 for ETH.
      await app.page.keyboard.type('1.5');
      await expect.poll(() => kit().getByTestId('checkout-kit-error').innerText()).toBe('The minimum is $2.');
      await kit().getByTestId('checkout-kit-source').selectOption({ label: 'ETH on Ethereum' });
      await kit().getByTestId('checkout-kit-amount').fill('4');
      await expect.poll(() => kit().getByTestId('checkout-kit-error').innerText()).toBe('The minimum is $5.');
      await kit().getByTestId('checkout-kit-pay').click();
      expect((await record()).deposits).toEqual([]);

      await kit().getByTestId('checkout-kit-source').selectOption({ label: 'USDC on Arbitrum' });
      await kit().getByTestId('checkout-kit-amount').fill('25');
      expect(await kit().getByTestId('checkout-kit-receive').innerText()).toBe('25.00 USDC to Quorlin Account');
      mkdirSync(SHOTS, { recursive: true });
      await app.page.screenshot({ path: resolve(SHOTS, 'deposit-checkout.png') });
      const axe = await new AxeBuilder({ page: app.page }).include('[data-testid="checkout-kit"]').analyze();
      expect(axe.violations.map((v) => v.id)).toEqual([]);

      await kit().getByTestId('checkout-kit-pay').click();
      await kit().getByTestId('checkout-kit-done').waitFor({ timeout: 30_000 });
      const { opened, deposits } = await record();
      expect(opened.at(-1)!.route).toMatchObject({
        targetChain: '3586256',
        targetAsset: '0x0000000000000000000000000000000000000000',
        customRecipient: String(await app.page.evaluate(() => Number(localStorage.getItem('lastAccountIndex')))),
        dynamicRoutingId: 'QUORLIN_USDC_PERPS',
        targetAssetTicker: 'USDC',
        startingStep: 'SOURCE_CHANGE',
      });
      expect(deposits).toEqual([expect.objectContaining({ toAmountBaseUnit: '25000000', fromChainId: '42161' })]);

      // The exchange credits the account, and the arrival is announced once.
      await expect.poll(() => exchangeCollateral(app), { timeout: 30_000 }).toBeCloseTo(before + 25, 6);
      await app.page.getByText('Collateral is here!').waitFor({ timeout: 30_000 });
      expect(await app.page.getByText('Collateral is here!').count()).toBe(1);
      expect((await record()).deposits[0].state).toBe('COMPLETED');
      await kit().getByTestId('checkout-kit-finish').click();
      await kit().waitFor({ state: 'detached' });
    },
  );

  test('a blocked user or a checkout that cannot start gets the classic dialog', { timeout: 90_000 }, async () => {
    for (const [name, body] of [
      ['block', { reason: 'fullGeoblock' }],
      ['fail', { times: 1 }],
    ] as const) {
      await command(name, body);
      await clickDeposit();
      await app.page.getByTestId('deposit-modal').waitFor({ timeout: 10_000 });
      expect(await kit().count()).toBe(0);
      await app.page.keyboard.press('Escape');
      await app.page.getByTestId('deposit-modal').waitFor({ state: 'detached' });
    }
    // A block of another kind leaves the kit's own notice up, and no classic dialog.
    await command('block', { reason: 'kyc' });
    await clickDeposit();
    await kit().getByTestId('checkout-kit-blocked').waitFor({ timeout: 10_000 });
    expect(await app.page.getByTestId('deposit-modal').count()).toBe(0);
    await app.page.keyboard.press('Escape');
    await kit().waitFor({ state: 'detached' });
  });

  test('on a phone the checkout fills the width of the screen', { timeout: 60_000 }, async () => {
    await app.page.setViewportSize({ width: 390, height: 844 });
    await reload();
    await clickDeposit();
    await kit().waitFor({ timeout: 10_000 });
    await app.page.screenshot({ path: resolve(SHOTS, 'deposit-checkout-phone.png') });
    const box = (await kit().boundingBox())!;
    expect(box.width).toBeGreaterThan(360);
    await app.page.keyboard.press('Escape');
    await kit().waitFor({ state: 'detached' });
    await app.page.setViewportSize({ width: 1440, height: 900 });
  });

  test(
    'the integration pill swaps an open deposit between the two dialogs, remembers the choice, and each lands its deposit',
    { timeout: 150_000 },
    async () => {
      const pill = () => app.page.getByTestId('deposit-integration-switch');
      const option = (name: 'Classic' | 'NEW') => pill().getByRole('button', { name });
      const stored = () => app.page.evaluate(() => JSON.parse(localStorage.getItem('layoutPreferences') ?? '{}').depositMethod);
      const dialog = () => app.page.getByTestId('deposit-modal');

      // Off by default: the hosted switch is "false".
      await clickDeposit();
      await kit().waitFor({ timeout: 10_000 });
      expect(await pill().count()).toBe(0);
      await app.page.keyboard.press('Escape');
      await kit().waitFor({ state: 'detached' });

      await services.switches({ deposit_flow_switch: 'true' });
      await reload();
      await clickDeposit();
      await kit().waitFor({ timeout: 10_000 });
      expect(await option('NEW').getAttribute('aria-pressed')).toBe('true');
      // Clear of the trade page's footer, and on top of the checkout's layer.
      const box = (await pill().boundingBox())!;
      expect([box.x, 900 - box.y - box.height]).toEqual([8, 32]);
      expect(
        await app.page.evaluate(({ x, y }) => document.elementFromPoint(x, y)?.textContent, { x: box.x + 4, y: box.y + box.height / 2 }),
      ).toBe('Classic');
      mkdirSync(SHOTS, { recursive: true });
      await app.page.screenshot({ path: resolve(SHOTS, 'deposit-switch-checkout.png') });

      // To the classic dialog: the checkout goes, the choice is stored, and a deposit from the
      // connected wallet lands on the exchange through the main contract, not through the checkout.
      const before = await exchangeCollateral(app);
      const paid = (await record()).deposits.length;
      await option('Classic').click();
      await dialog().waitFor({ timeout: 10_000 });
      await kit().waitFor({ state: 'detached' });
      expect(await option('Classic').getAttribute('aria-pressed')).toBe('true');
      expect(await stored()).toBe('quorlin');
      await app.page.screenshot({ path: resolve(SHOTS, 'deposit-switch-classic.png') });
      const axe = await new AxeBuilder({ page: app.page }).include('[data-testid="deposit-integration-switch"]').analyze();
      expect(axe.violations.map((v) => v.id)).toEqual([]);
      await dialog().getByTestId('deposit-token-select').click();
      await app.page.getByRole('menuitem', { name: /^USDC/ }).first().click();
      await dialog().getByTestId('deposit-connected-wallet').click();
      await expect.poll(() => dialog().getByTestId('deposit-balance').innerText(), { timeout: 20_000 }).toMatch(/USDC/);
      await dialog().getByTestId('deposit-amount').fill('10');
      await dialog().getByTestId('deposit-submit').click();
      await expect.poll(() => exchangeCollateral(app), { timeout: 60_000 }).toBeCloseTo(before + 10, 6);
      await dialog().waitFor({ state: 'detached', timeout: 20_000 });
      expect((await record()).deposits.length).toBe(paid);

      // The choice outlives a reload; the keyboard takes the pill back to the checkout, which pays.
      await reload();
      await app.page.setViewportSize({ width: 390, height: 844 });
      await clickDeposit();
      await dialog().waitFor({ timeout: 10_000 });
      expect(await kit().count()).toBe(0);
      const top = (await pill().boundingBox())!;
      expect(top.y).toBeLessThan(20);
      await app.page.screenshot({ path: resolve(SHOTS, 'deposit-switch-phone.png') });
      await app.page.setViewportSize({ width: 1440, height: 900 });
      await option('NEW').focus();
      await app.page.keyboard.press('Enter');
      await kit().waitFor({ timeout: 10_000 });
      await dialog().waitFor({ state: 'detached' });
      expect(await stored()).toBe('funkit');
      await kit().getByTestId('checkout-kit-amount').fill('5');
      await kit().getByTestId('checkout-kit-pay').click();
      await kit().getByTestId('checkout-kit-done').waitFor({ timeout: 30_000 });
      await expect.poll(() => exchangeCollateral(app), { timeout: 30_000 }).toBeCloseTo(before + 15, 6);
      expect((await record()).deposits.map((d) => d.toAmountBaseUnit).slice(paid)).toEqual(['5000000']);
      await kit().getByTestId('checkout-kit-finish').click();
      await kit().waitFor({ state: 'detached' });
      expect(await pill().count()).toBe(0);
      await services.switches({ deposit_flow_switch: null });
    },
  );

  test(
    'the alternative-flow toggle and a run-time switch-off send deposits to the classic dialog, and the banner goes with them',
    { timeout: 90_000 },
    async () => {
      await reload();
      await banner().waitFor({ timeout: 20_000 });
      await app.page.getByRole('button', { name: 'Settings' }).click();
      const toggle = app.page.getByTestId('settings-row-depositMethod');
      expect(await toggle.getAttribute('aria-pressed')).toBe('false');
      await toggle.click();
      expect(await toggle.getAttribute('aria-pressed')).toBe('true');
      await app.page.keyboard.press('Escape');
      await banner().waitFor({ state: 'detached', timeout: 10_000 });
      await clickDeposit();
      await app.page.getByTestId('deposit-modal').waitFor({ timeout: 10_000 });
      await app.page.keyboard.press('Escape');

      // Back to the checkout by the stored choice, then switched off at the service: the choice
      // stays "funkit", yet no deposit would use the checkout, so its banner does not show.
      await app.page.getByRole('button', { name: 'Settings' }).click();
      await toggle.click();
      await app.page.keyboard.press('Escape');
      await banner().waitFor({ timeout: 10_000 });
      await services.switches({ deposit_flow_fun: 'false' });
      await reload();
      await app.page.getByTestId('order-panel').waitFor({ timeout: 20_000 });
      expect(await app.page.evaluate(() => JSON.parse(localStorage.getItem('layoutPreferences') ?? '{}').depositMethod ?? 'funkit')).toBe(
        'funkit',
      );
      await app.page.waitForTimeout(2_000);
      expect(await banner().count()).toBe(0);
      await services.switches({ deposit_flow_fun: null });
    },
  );
});
