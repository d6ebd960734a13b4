// Every dialog the wallet menu and the order panel open, signed in at both sizes, checked as the
// routes are (e2e/harness/pageAudit.ts) with none allowed; each is closed with Escape and hands
// the focus back to the control that opened it. Then the trade page at 360 px wide.
import { join } from 'node:path';
import type { Page } from 'playwright-core';
import { afterAll, beforeAll, describe, expect, test } from 'vitest';
import { auditPage, findingText } from '../harness/pageAudit';
import { authenticatePhone, settle, SHOTS, signInAndTrade, SIZES, startRun, type Run, type Size } from './routeVisits';

let run: Run;
let page: Page;

beforeAll(async () => {
  run = await startRun(59);
  page = await (await run.browser.newContext()).newPage();
  await signInAndTrade(run, page);
}, 120_000);
afterAll(async () => {
  await run?.close();
});

/** Where the focus is, by test id or text, to compare before opening and after closing. */
const focused = () =>
  page.evaluate(() => {
    const el = document.activeElement;
    return el && el !== document.body ? (el.getAttribute('data-testid') ?? el.textContent?.trim() ?? el.tagName) : 'nothing';
  });

/** Opens a dialog with the user's own controls, audits it, closes it with Escape. */
async function dialog(name: string, open: () => Promise<void>, within = '[role="dialog"]'): Promise<string[]> {
  await open();
  const box = page.locator(within).first();
  await box.waitFor({ timeout: 10_000 });
  await page.waitForTimeout(400); // the entry animation
  await box.screenshot({ path: join(SHOTS, `a11y-dialog-${name}.png`) });
  const found = (await auditPage(page, within)).map((f) => `${name}: ${findingText(f)}`);
  await page.keyboard.press('Escape');
  if (
    !(await box.waitFor({ state: 'detached', timeout: 5_000 }).then(
      () => true,
      () => false,
    ))
  )
    found.push(`${name}: Escape left it open`);
  return found;
}

/** Opens with a control's click, and expects the focus back on that control once closed. */
async function fromControl(name: string, control: () => ReturnType<Page['getByTestId']>, within?: string): Promise<string[]> {
  let before = '';
  const found = await dialog(
    name,
    async () => {
      await control().focus();
      before = await focused();
      await control().press('Enter');
    },
    within,
  );
  await page.waitForTimeout(200);
  const after = await focused();
  return after === before ? found : [...found, `${name}: the focus went to ${after}, not back to ${before}`];
}

async function walletDialogs(size: Size): Promise<string[]> {
  const found: string[] = [];
  const wallet = () => page.getByTestId('wallet-dropdown');
  found.push(...(await fromControl(`wallet-menu-${size}`, wallet, '[data-testid="wallet-dropdown-content"]')));
  // The menu's spot/perpetuals transfer (on a phone) is only a classic account's: this one is unified.
  const funds = ['deposit-button', 'withdraw-button', 'transfer-button'];
  for (const id of funds)
    found.push(
      ...(await dialog(`${id.replace('-button', '')}-${size}`, async () => {
        await wallet().click();
        await page.getByTestId('wallet-dropdown-content').getByTestId(id).first().click();
      })),
    );
  found.push(
    ...(await dialog(
      `sub-accounts-${size}`,
      async () => {
        await wallet().click();
        await page.getByTestId('wallet-dropdown-content').getByRole('button', { name: 'Sub-Accounts' }).click();
        await page.getByTestId('wallet-sub-accounts').waitFor();
      },
      '.q-wallet-popover',
    )),
  );
  return found;
}

async function orderPanelDialogs(size: Size): Promise<string[]> {
  const found: string[] = [];
  // On the phone the order panel lives in its sheet, opened from the buy button.
  const panel = async () => {
    if (
      size === 'phone' &&
      !(await page
        .getByTestId('order-panel')
        .isVisible()
        .catch(() => false))
    ) {
      await page.getByTestId('mobile-trade-buttons').getByRole('button').first().click();
      await page.getByTestId('order-panel').waitFor();
    }
  };
  if (size === 'phone') found.push(...(await dialog('order-sheet', panel, '[data-testid="order-sheet"]')));
  const inPanel = (open: () => Promise<void>) => async () => {
    await panel();
    await open();
  };
  const opened: [string, string, () => Promise<void>][] = [
    ['leverage', 'leverage-modal', () => page.getByTestId('leverage-button').first().click()],
    ['margin-mode', 'margin-mode-modal', () => page.getByTestId('margin-mode-button').first().click()],
    ['trading-mode', 'account-trading-mode-modal', () => page.getByTestId('account-trading-mode-button').first().click()],
    [
      'order-types',
      'order-types-modal',
      async () => {
        await page.getByTestId('order-kind-advanced').click();
        await page.getByTestId('order-kind-guide-twap').click();
      },
    ],
    [
      'slippage',
      'maxSlippage-modal',
      async () => {
        await page.getByTestId('order-kind-market').click();
        await page.getByTestId('order-size-input').fill('0.01');
        await page.getByTestId('summary-slippage').getByRole('button').click();
      },
    ],
    [
      'confirm-order',
      'confirm-order-modal',
      async () => {
        await page.getByTestId('order-kind-market').click();
        await page.getByTestId('order-size-input').fill('0.01');
        await page.locator('#place-order-button').click();
      },
    ],
  ];
  for (const [name, id, open] of opened) found.push(...(await dialog(`${name}-${size}`, inPanel(open), `[data-testid="${id}"]`)));
  return found;
}

describe('the dialogs of the wallet menu and the order panel', () => {
  test.each(['desktop', 'phone'] as const)(
    'signed in at the %s size',
    async (size) => {
      if (size === 'phone') await authenticatePhone(page, run.site.url);
      await page.setViewportSize(SIZES[size]);
      await page.goto(`${run.site.url}/trade/ETH`);
      await settle(page);
      // A new key is offered the account types once, a moment after the page opens: Escape closes it.
      const offer = page.getByTestId('switch-tier-modal');
      if (
        await offer.waitFor({ timeout: 8_000 }).then(
          () => true,
          () => false,
        )
      ) {
        await page.keyboard.press('Escape');
        await offer.waitFor({ state: 'detached' });
      }
      expect([...(await walletDialogs(size)), ...(await orderPanelDialogs(size))]).toEqual([]);
    },
    240_000,
  );
});

test('the trade page fits a phone 360 px wide, every control at least 24×24 px', async () => {
  await page.setViewportSize({ width: 360, height: 780 });
  await page.goto(`${run.site.url}/trade/ETH`);
  await settle(page);
  await page.screenshot({ path: join(SHOTS, 'a11y-trade-ETH-phone360-signed-in.png') });
  expect((await auditPage(page)).map(findingText)).toEqual([]);
}, 60_000);
