// Public pools, staking and fee credits against the local exchange, through the pages' own controls:
// one account opens a pool, a second account finds it, deposits into it and withdraws, the operator
// freezes it; the first account stakes and unstakes QRN and leases fee credits, and its fee tier moves.
// A lease whose dialog is closed while the wallet still asks makes no lease and holds up no stake of the key.
// What happened is read back from the exchange's REST answers.
import { AxeBuilder } from '@axe-core/playwright';
import { mkdirSync } from 'node:fs';
import { resolve } from 'node:path';
import type { Browser, Page } from 'playwright-core';
import { afterAll, beforeAll, describe, expect, test } from 'vitest';
import { launchBrowser, openPage } from './harness/browser';
import { serveDist, type StaticServer } from './harness/staticServer';
import { dismissAccountTypeOffer, openTradePage, signIn, giveDevnetWalletKey, type TradePage } from './harness/tradePage';

const SHOTS = resolve(__dirname, '../test-results');
const money = (text: string) => Number(text.replace(/[^0-9.-]/g, ''));
const QRN = 1e8;

let app: TradePage;
let site: StaticServer;
let secondBrowser: Browser;
let second: Page;
let poolIndex = 0;

type Store = { getState(): { accountIndex: number } };
const accountOf = (page: Page) =>
  page.evaluate(() => (window as unknown as { __quorlinStream: { app: Store } }).__quorlinStream.app.getState().accountIndex);

async function rest<T>(path: string): Promise<T> {
  const r = await fetch(`${app.exchange.origin}/api/v1/${path}`);
  if (!r.ok) throw new Error(`${path}: ${r.status} ${await r.text()}`);
  return (await r.json()) as T;
}
type AccountRecord = {
  shares: { public_pool_index: number; shares_amount: number }[];
  pending_unlocks: unknown[];
  pool_info?: { status: number; total_shares: number };
};
const accountRecord = async (index: number) => (await rest<{ accounts: AccountRecord[] }>(`account?by=index&value=${index}`)).accounts[0];
const sharesIn = async (account: number, pool: number) =>
  (await accountRecord(account)).shares.find((s) => s.public_pool_index === pool)?.shares_amount ?? 0;
async function eventually<T>(read: () => Promise<T>, ok: (v: T) => boolean, timeout = 20_000): Promise<T> {
  const until = Date.now() + timeout;
  for (;;) {
    const v = await read();
    if (ok(v) || Date.now() > until) return v;
    await new Promise((r) => setTimeout(r, 250));
  }
}

type TransferRecord = { type: string; amount: string; from_account_index: number; to_account_index: number };
const transfersOf = async (index: number) =>
  (await rest<{ transfers: TransferRecord[] }>(`transfer/history?account_index=${index}`)).transfers;
/** The rows a history table shows, once it shows `count` of them (and names the pool, when given: pool names load on their own). */
async function tableRows(page: Page, testId: string, count: number, names?: string) {
  const rows = page.getByTestId(testId).locator('[data-testid^="row-"]:not([data-testid*="-cell-"])');
  const ready = (texts: string[]) => texts.length === count && (!names || texts.every((x) => x.includes(names)));
  await expect.poll(() => rows.allInnerTexts(), { timeout: 30_000 }).toSatisfy(ready);
  return rows.allInnerTexts();
}
type DevnetWallet = { holdNext(): void; answerHeld(): void; prompts(): number };
/** The devnet wallet's test controls: keep the next prompt open, answer it, count prompts. */
const wallet = (page: Page, call: keyof DevnetWallet) =>
  page.evaluate((name) => (window as unknown as { __quorlinDevnetWallet: DevnetWallet }).__quorlinDevnetWallet[name](), call) as Promise<
    number | undefined
  >;

/** The next nonces of every key of the account, summed: what the exchange has taken. */
async function noncesTaken(account: number): Promise<number> {
  const keys = await rest<{ api_keys: { api_key_index: number }[] }>(`apikeys?account_index=${account}`);
  let sum = 0;
  for (const { api_key_index } of keys.api_keys)
    sum += (await rest<{ nonce: number }>(`nextNonce?account_index=${account}&api_key_index=${api_key_index}`)).nonce;
  return sum;
}

async function phone(page: Page, name: string, testId: string) {
  await page.setViewportSize({ width: 390, height: 844 });
  try {
    await page.getByTestId(testId).waitFor({ timeout: 20_000 });
    await page.screenshot({ path: resolve(SHOTS, name), fullPage: true });
  } finally {
    await page.setViewportSize({ width: 1280, height: 720 });
  }
}

async function shot(page: Page, name: string, testId?: string) {
  mkdirSync(SHOTS, { recursive: true });
  const dialog = page.getByRole('dialog');
  const target = (await dialog.count()) > 0 ? dialog.first() : testId ? page.getByTestId(testId) : null;
  if (target) await target.screenshot({ path: resolve(SHOTS, name) });
  else await page.screenshot({ path: resolve(SHOTS, name), fullPage: true });
}

/** Opens a page of the app and waits until the session has its account back. */
async function open(page: Page, path: string, testId: string) {
  // Each page stays on the origin it signed in on: the session lives in that origin's storage.
  await page.goto(`${new URL(page.url()).origin}${path}`);
  await page.getByTestId(testId).waitFor({ timeout: 30_000 });
  await expect.poll(() => accountOf(page), { timeout: 30_000 }).toBeGreaterThan(0);
  await dismissAccountTypeOffer(page);
}

beforeAll(async () => {
  app = await openTradePage({ seed: 21 });
  site = await serveDist();
  secondBrowser = await launchBrowser();
  ({ page: second } = await openPage(secondBrowser));
  // The second account: the devnet wallet with test key 2 instead of 1, given to this page only.
  await giveDevnetWalletKey(second, 2);
  await signIn(second, site.url);
}, 180_000);

afterAll(async () => {
  await secondBrowser?.close();
  await site?.close();
  await app?.close();
});

describe('public pools', () => {
  test('an account opens a pool from the list page and lands on it', async () => {
    const page = app.page;
    await open(page, '/public-pools', 'public-pools-page');
    await page.getByTestId('protocol-pools-table').getByTestId('row-0').waitFor({ timeout: 20_000 });
    await page.getByTestId('pools-empty').waitFor({ timeout: 20_000 });
    await page.getByTestId('create-pool-open').click();
    await page.getByTestId('create-pool-name').fill('Alpha Pool');
    await page.getByTestId('create-pool-description').fill('Trend following');
    await page.getByTestId('create-pool-deposit').fill('999.99');
    await page.getByTestId('create-pool-min-deposit').waitFor();
    expect(await page.getByTestId('create-pool-submit').isDisabled()).toBe(true);
    await page.getByTestId('create-pool-deposit').fill('1000');
    await page.getByTestId('create-pool-fee').fill('45');
    expect(await page.getByTestId('create-pool-fee').inputValue()).toBe('30');
    await page.getByTestId('create-pool-fee').fill('10');
    // The fee and the minimum share each carry their explanation.
    expect(await page.getByTestId('create-pool-form').locator('.q-info-trigger').count()).toBe(2);
    await shot(page, 'pools-create-form.png');
    await page.getByTestId('create-pool-submit').click();
    await page.waitForURL(/\/public-pools\/\d+$/, { timeout: 60_000 });
    poolIndex = Number(page.url().split('/').pop());
    await page.getByTestId('public-pool-page').waitFor();

    const listed = await rest<{ public_pools: { account_index: number; name: string; total_asset_value: string; operator_fee: string }[] }>(
      `publicPoolsMetadata?index=281474976710655&limit=100&filter=user`,
    );
    expect(listed.public_pools).toEqual([
      expect.objectContaining({ account_index: poolIndex, name: 'Alpha Pool', total_asset_value: '1000.000000', operator_fee: '10.00' }),
    ]);
    expect((await accountRecord(poolIndex)).pool_info?.total_shares).toBe(1_000_000);

    // The operator's row: the creation deposit is its share record's principal, worth the whole pool.
    await open(page, '/public-pools', 'public-pools-page');
    const own = page.getByTestId('user-pools-table').getByTestId('row-0');
    await expect
      .poll(() => own.innerText(), { timeout: 30_000 })
      .toMatch(/Alpha Pool[\s\S]*You[\s\S]*\$1,000\.00[\s\S]*\$1,000\.00[\s\S]*\$1,000\.00$/);
  }, 120_000);

  test('a second account finds it by search, deposits into it and withdraws part', async () => {
    await open(second, '/public-pools', 'public-pools-page');
    const table = second.getByTestId('user-pools-table');
    await table.getByTestId('row-0').waitFor({ timeout: 30_000 });
    await second.getByTestId('pools-search').fill('nothing like it');
    await second.getByTestId('pools-empty').waitFor();
    expect(await second.getByTestId('pools-empty').innerText()).toBe('No results matching your criteria');
    await second.getByTestId('pools-search').fill('alpha');
    expect(await table.getByTestId('pool-row-name').innerText()).toContain('Alpha Pool');
    expect(await table.getByTestId('row-0').innerText()).toMatch(/Community[\s\S]*10\.00%[\s\S]*\$1,000\.00/);
    await shot(second, 'pools-list.png', 'public-pools-page');
    await second.setViewportSize({ width: 390, height: 844 });
    try {
      // Phones show each pool as a card, with the create button under the section title.
      await table.getByTestId('mobile-table-cards').waitFor({ timeout: 20_000 });
      expect(await table.getByTestId('mobile-table-cards').innerText()).toMatch(/Public Pool[\s\S]*Alpha Pool[\s\S]*TVL[\s\S]*\$1,000\.00/);
      await second.getByTestId('create-pool-open').waitFor();
      await second.screenshot({ path: resolve(SHOTS, 'pools-list-phone.png'), fullPage: true });
    } finally {
      await second.setViewportSize({ width: 1280, height: 720 });
    }
    await table.getByTestId('row-0').waitFor({ timeout: 20_000 });
    await table.getByTestId('row-0').click();
    await second.getByTestId('public-pool-page').waitFor({ timeout: 20_000 });

    const bob = await accountOf(second);
    await second.getByTestId('pool-deposit-open').click();
    // Max fills what may go in and marks itself until the field takes focus.
    const max = second.getByTestId('pool-deposit-form').getByRole('button', { name: 'Max' });
    await expect.poll(() => second.getByTestId('pool-available-to-deposit').innerText(), { timeout: 20_000 }).not.toBe('$0.00');
    await max.click();
    expect(await second.getByTestId('pool-deposit-amount').inputValue()).toBe(
      money(await second.getByTestId('pool-available-to-deposit').innerText()).toFixed(2),
    );
    expect(await max.getAttribute('aria-pressed')).toBe('true');
    expect(await max.evaluate((el) => getComputedStyle(el).textDecorationLine)).toBe('underline');
    await second.getByTestId('pool-deposit-amount').focus();
    expect(await max.getAttribute('aria-pressed')).toBe('false');
    await second.getByTestId('pool-deposit-amount').fill('25');
    const submit = second.getByTestId('pool-deposit-submit');
    await expect.poll(() => submit.isEnabled(), { timeout: 20_000 }).toBe(true);
    await submit.click();
    // 25 USDC at 0.001 USDC a share.
    expect(
      await eventually(
        () => sharesIn(bob, poolIndex),
        (s) => s > 0,
      ),
    ).toBe(25_000);
    await expect.poll(() => second.getByTestId('pool-your-deposits').innerText(), { timeout: 20_000 }).toBe('$25.00');
    // The pool's live figures follow: its value grows by the deposit.
    await expect.poll(() => second.getByTestId('pool-tvl').innerText(), { timeout: 20_000 }).toBe('$1,025.00');
    await shot(second, 'pools-detail.png', 'public-pool-page');

    // No strategies on this pool: overview, stats and the pool account's margin figures.
    const tabs = second.getByTestId('public-pool-performance-tabs').getByRole('tab');
    expect(await tabs.allInnerTexts()).toEqual(['Overview', 'Stats', 'Margin']);
    // The overview: a community pool, its terms explained, its leader's address with a copy button.
    const overview = second.getByTestId('public-pool-performance-tabs');
    const operatorAddress = (await rest<{ accounts: { l1_address: string }[] }>(`account?by=index&value=${poolIndex}`)).accounts[0]
      .l1_address;
    expect(await second.getByTestId('pool-operator').innerText()).toBe('Community');
    expect(await second.getByTestId('pool-operator-fee').innerText()).toBe('10%');
    expect(await second.getByTestId('pool-minimum-operator-share').innerText()).toBe('5%');
    expect(await second.getByTestId('pool-leader').innerText()).toBe(`${operatorAddress.slice(0, 6)}...${operatorAddress.slice(-4)}`);
    expect(await overview.locator('.q-info-trigger').count()).toBe(3);
    await second.getByTestId('pool-community-banner').waitFor();
    await overview.locator('.q-info-trigger').nth(1).hover();
    const termTip = second.locator('.q-tooltip');
    await termTip.waitFor({ timeout: 10_000 });
    expect(await termTip.innerText()).toBe("The share of the pool's profits that goes to its operator.");
    await expect.poll(() => termTip.evaluate((el) => getComputedStyle(el).opacity), { timeout: 5_000 }).toBe('1');
    await second.screenshot({ path: resolve(SHOTS, 'pools-detail-overview.png') });
    await second.mouse.move(0, 0);
    await termTip.waitFor({ state: 'detached', timeout: 10_000 });
    await second.getByTestId('pool-leader-copy').click();
    await second.getByText('Address copied to clipboard').first().waitFor({ timeout: 10_000 });
    await second.getByTestId('pool-tab-margin').click();
    expect(await second.getByTestId('public-pool-performance-tabs').locator('.q-pool-row > span:first-child').allInnerTexts()).toEqual([
      'Cross Leverage',
      'Cross Margin Usage',
      'Cross Margin Ratio',
      'Maintenance Margin',
      'Unrealized PnL',
    ]);
    // The pool account's own figures from its channels: collateral and no positions yet.
    await expect.poll(() => second.getByTestId('pool-margin-usage').innerText(), { timeout: 30_000 }).toBe('0.00%');
    expect(await second.getByTestId('pool-margin-leverage').innerText()).toBe('0x');
    expect(await second.getByTestId('pool-margin-maintenance').innerText()).toBe('$0.00');
    expect(await second.getByTestId('pool-margin-unrealized').innerText()).toBe('$0.00');
    await shot(second, 'pools-detail-margin.png', 'public-pool-performance-tabs');
    // The operator's address in the breadcrumb copies itself.
    await second.getByTestId('pool-address-copy').click();
    await second.getByText('Address copied to clipboard').first().waitFor({ timeout: 10_000 });
    // Charts: return bars by default, the TVL line from the pool's balance series; no one-day choice.
    const charts = second.getByTestId('public-pool-charts');
    expect(await charts.getByRole('tab').allInnerTexts()).toEqual(['Return Percentage', 'NAV', 'TVL', 'PnL']);
    expect(await charts.getByTestId('pool-timeline-1d').count()).toBe(0);
    await charts.getByTestId('pool-chart-tab-balance').click();
    await charts.getByTestId('pool-timeline-1m').click();
    expect(await charts.getByTestId('pool-timeline-1m').getAttribute('aria-checked')).toBe('true');
    await charts.locator('canvas').first().waitFor({ timeout: 20_000 });
    await shot(second, 'pools-detail-tvl.png', 'public-pool-charts');

    // The tables panel: the pool account's own tables, then the account's moves in this pool.
    const panel = second.getByTestId('pool-tables-panel');
    await panel.getByTestId('positions-empty').waitFor({ timeout: 20_000 });
    await panel.getByTestId('pool-tables-tab-transfers').click();
    const poolSide = await tableRows(second, 'transfer-history-table', 2, 'Alpha Pool (Public) Pool');
    // Seen from the pool: the depositor's account sent it to the pool.
    expect(poolSide[0]).toMatch(/25(\.0+)? USDC[\s\S]*Public Pool Deposit\s+Main Account\s+Alpha Pool \(Public\) Pool/);
    expect(poolSide[1]).toMatch(/1,000(\.0+)? USDC[\s\S]*Public Pool Creation/);
    expect((await transfersOf(poolIndex)).map((t) => t.type)).toEqual(['L2MintSharesInflow', 'L2CreatePublicPoolInflow']);
    await panel.getByTestId('pool-tables-tab-my_activity').click();
    expect(await tableRows(second, 'transfer-history-table', 1)).toEqual([
      expect.stringMatching(/25(\.0+)? USDC[\s\S]*Public Pool Deposit/),
    ]);
    await shot(second, 'pools-detail-tables.png', 'pool-tables-panel');

    // The pool's calendar: the exchange's daily returns of the pool, by day of this month.
    await second.getByTestId('pool-tab-stats').click();
    await second.getByTestId('pool-pnl-calendar-icon').click();
    const calendar = second.getByTestId('pnl-calendar-modal');
    await calendar.waitFor({ timeout: 20_000 });
    expect(await calendar.getByRole('heading').first().innerText()).toBe('QLP Performance');
    const returns = (
      (await accountRecord(poolIndex)) as AccountRecord & { pool_info: { daily_returns: { timestamp: number; daily_return: number }[] } }
    ).pool_info.daily_returns;
    const yesterday = new Date(Date.now() - 86_400_000);
    const inMonth = returns.filter((r) => {
      const d = new Date(r.timestamp * 1000);
      return d.getUTCFullYear() === yesterday.getUTCFullYear() && d.getUTCMonth() === yesterday.getUTCMonth() && r.daily_return !== 0;
    });
    const days = async (c: string) => Number(await calendar.getByTestId(`pnl-calendar-${c}-days`).innerText());
    expect([await days('green'), await days('red')]).toEqual([
      inMonth.filter((r) => r.daily_return > 0).length,
      inMonth.filter((r) => r.daily_return < 0).length,
    ]);
    expect(await calendar.getByTestId('pnl-calendar-amount').count()).toBe(inMonth.length);
    for (const r of inMonth)
      expect(
        await calendar
          .getByTestId(`pnl-calendar-day-${new Date(r.timestamp * 1000).getUTCDate()}`)
          .getByTestId('pnl-calendar-amount')
          .innerText(),
      ).toBe(`${Number((r.daily_return * 100).toFixed(2))}%`);
    await second.setViewportSize({ width: 1440, height: 900 });
    await second.waitForTimeout(300);
    await second.screenshot({ path: resolve(SHOTS, 'pools-calendar.png') });
    const axe = await new AxeBuilder({ page: second }).include('[data-testid="pnl-calendar-modal"]').analyze();
    expect(axe.violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`)).toEqual([]);
    await second.setViewportSize({ width: 390, height: 844 });
    await second.waitForTimeout(300);
    await second.screenshot({ path: resolve(SHOTS, 'pools-calendar-phone.png') });
    await second.keyboard.press('Escape');
    await calendar.waitFor({ state: 'detached' });
    await second.setViewportSize({ width: 1280, height: 720 });

    await second.getByTestId('pool-withdraw-open').click();
    await second.getByTestId('pool-withdraw-amount').fill('10');
    await second.getByTestId('pool-withdraw-submit').click();
    expect(
      await eventually(
        () => sharesIn(bob, poolIndex),
        (s) => s < 25_000,
      ),
    ).toBe(15_000);
    // The withdrawal joins the account's activity in this pool, newest first.
    const mine = await tableRows(second, 'transfer-history-table', 2);
    expect(mine[0]).toMatch(/10(\.0+)? USDC[\s\S]*Public Pool Withdrawal/);
    await phone(second, 'pools-detail-phone.png', 'public-pool-page');
  }, 150_000);

  test("on a phone the portfolio's pool-share card opens its pool", async () => {
    await open(second, '/portfolio', 'portfolio-tables-panel');
    await second.setViewportSize({ width: 390, height: 844 });
    try {
      const panel = second.getByTestId('portfolio-tables-panel');
      await panel.getByTestId('tab-public_pools').click();
      const card = panel.getByTestId('pool-shares-table').getByTestId('card-0');
      await expect.poll(() => card.innerText(), { timeout: 30_000 }).toContain('Alpha Pool');
      await card.scrollIntoViewIfNeeded();
      await second.screenshot({ path: resolve(SHOTS, 'pools-shares-phone.png') });
      // The chevron only opens the card; a tap on the card opens the pool.
      await card.getByRole('button', { name: 'Expand' }).click();
      await card.getByRole('button', { name: 'Collapse' }).waitFor();
      expect(new URL(second.url()).pathname).toBe('/portfolio');
      // Off the name's own link: the card's label above it.
      await card.locator('.qp-card-label').first().click();
      await second.getByTestId('public-pool-page').waitFor({ timeout: 20_000 });
      expect(new URL(second.url()).pathname).toBe(`/public-pools/${poolIndex}`);
    } finally {
      await second.setViewportSize({ width: 1280, height: 720 });
    }
  });

  test("the exchange's own pool: run by the exchange, its deposit limit leads to staking", async () => {
    await open(second, '/public-pools', 'public-pools-page');
    await second.getByTestId('protocol-pools-table').getByTestId('row-0').click({ timeout: 20_000 });
    await second.getByTestId('public-pool-page').waitFor({ timeout: 20_000 });
    expect(await second.getByTestId('pool-operator').innerText()).toBe('Quorlin');
    expect(await second.getByTestId('pool-community-banner').count()).toBe(0);
    await second.getByTestId('pool-deposit-open').click();
    // No staked QRN yet, so no room in the exchange's pool.
    const limit = second.getByTestId('pool-max-deposit-limit');
    await expect.poll(() => limit.innerText(), { timeout: 20_000 }).toBe('$0.00');
    expect(await second.getByTestId('pool-deposit-form').innerText()).toMatch(
      /Available Balance[\s\S]*Available to Deposit\s+\$0\.00[\s\S]*Max Deposit Limit/,
    );
    await second.getByTestId('pool-deposit-submit').waitFor();
    await limit.hover();
    const tip = second.locator('.q-tooltip');
    await tip.waitFor({ timeout: 10_000 });
    expect(await tip.innerText()).toBe('Deposit limit: $0.00. Stake more QRN to increase your limit.');
    await expect.poll(() => tip.evaluate((el) => getComputedStyle(el).opacity), { timeout: 5_000 }).toBe('1');
    await second.screenshot({ path: resolve(SHOTS, 'pools-qlp-deposit-form.png') });
    await limit.click();
    await second.getByTestId('staking-page').waitFor({ timeout: 20_000 });
    expect(new URL(second.url()).pathname).toBe('/staking');
    // Back to the community pool, where the freeze is watched from.
    await open(second, `/public-pools/${poolIndex}`, 'public-pool-page');
  }, 90_000);

  test('the operator is told its withdraw limit, and from a sub-account is offered the switch back', async () => {
    const page = app.page;
    await open(page, `/public-pools/${poolIndex}`, 'public-pool-page');
    await page.getByTestId('pool-withdraw-open').click();
    // The operator may leave only down to its minimum share: what that leaves, at the pool's share price.
    const pool = (
      await rest<{
        accounts: (AccountRecord & {
          total_asset_value: string;
          pool_info: { operator_shares: number; min_operator_share_rate: string };
        })[];
      }>(`account?by=index&value=${poolIndex}`)
    ).accounts[0];
    const { total_shares: total, operator_shares: operator, min_operator_share_rate: rate } = pool.pool_info;
    const burnable = Math.floor((operator * 100 - Number(rate) * total) / (100 - Number(rate)));
    expect(burnable).toBeLessThan(operator);
    const limit = `$${((burnable * Number(pool.total_asset_value)) / total).toLocaleString('en-US', { minimumFractionDigits: 2, maximumFractionDigits: 2 })}`;
    await expect.poll(() => page.getByTestId('pool-available-to-withdraw').innerText(), { timeout: 20_000 }).toBe(limit);
    await page.getByTestId('pool-withdraw-form').locator('.q-info-trigger').hover();
    const tip = page.locator('.q-tooltip');
    await tip.waitFor({ timeout: 10_000 });
    expect(await tip.innerText()).toBe(
      `You can only withdraw up to ${limit} in order for the minimum operating share to be above ${Number(rate)}%.`,
    );
    await expect.poll(() => tip.evaluate((el) => getComputedStyle(el).opacity), { timeout: 5_000 }).toBe('1');
    await page.screenshot({ path: resolve(SHOTS, 'pools-withdraw-limit.png') });
    await page.mouse.move(0, 0);
    await tip.waitFor({ state: 'detached', timeout: 10_000 });
    await page.keyboard.press('Escape');
    await page.getByTestId('pool-withdraw-form').waitFor({ state: 'detached', timeout: 10_000 });

    // A sub-account of the operator's wallet, made and switched to through the wallet's own screens.
    const main = await accountOf(page);
    await page.getByTestId('navbar-tools-link').click();
    await page.getByTestId('navbar-sub-accounts-link').click();
    await page.getByTestId('sub-account-menu-create').click({ timeout: 20_000 });
    await page.getByTestId('sub-account-name-input').fill('Pool desk');
    await page.getByTestId('create-sub-account-submit').click();
    await page.getByRole('dialog').waitFor({ state: 'detached', timeout: 30_000 });
    type Meta = { account_metadatas: { account_index: number; name: string }[] };
    const address = (await rest<{ accounts: { l1_address: string }[] }>(`account?by=index&value=${main}`)).accounts[0].l1_address;
    const sub = await eventually(
      async () =>
        (await rest<Meta>(`accountMetadata?by=l1_address&value=${address}`)).account_metadatas.find((m) => m.name === 'Pool desk')
          ?.account_index,
      (v) => v !== undefined,
    );
    await app.control(`/account/asset?account_index=${sub}&asset_id=1&amount=1`);
    await page.getByTestId('wallet-dropdown').click();
    await page.getByRole('button', { name: 'Sub-Accounts' }).click();
    await page.getByTestId('wallet-sub-accounts').getByTestId(`sub-account-switch-${sub}`).click({ timeout: 30_000 });
    await expect.poll(() => accountOf(page), { timeout: 20_000 }).toBe(sub);
    await page.keyboard.press('Escape');

    await page.goto(`${new URL(page.url()).origin}/public-pools/${poolIndex}`);
    await page.getByTestId('public-pool-page').waitFor({ timeout: 30_000 });
    expect(await accountOf(page)).toBe(sub);
    if (await page.getByRole('dialog').count()) await page.keyboard.press('Escape');
    const back = page.getByTestId('edit-pool-switch');
    await back.waitFor({ timeout: 30_000 });
    expect(await page.getByTestId('edit-pool-open').count()).toBe(0);
    await back.hover();
    const switchTip = page.locator('.q-tooltip');
    await switchTip.waitFor({ timeout: 10_000 });
    expect(await switchTip.innerText()).toBe('Switch to the main account to edit this public pool');
    await expect.poll(() => switchTip.evaluate((el) => getComputedStyle(el).opacity), { timeout: 5_000 }).toBe('1');
    await page.screenshot({ path: resolve(SHOTS, 'pools-detail-switch.png') });
    await back.click();
    await expect.poll(() => accountOf(page), { timeout: 20_000 }).toBe(main);
    await page.getByTestId('edit-pool-open').waitFor({ timeout: 20_000 });
    expect(await page.getByTestId('edit-pool-switch').count()).toBe(0);
  }, 150_000);

  test('the operator freezes the pool and deposits stop', async () => {
    const page = app.page;
    await open(page, `/public-pools/${poolIndex}`, 'public-pool-page');
    await page.getByTestId('freeze-pool-open').click();
    await page.getByTestId('freeze-pool-confirm').click();
    expect(
      await eventually(
        async () => (await accountRecord(poolIndex)).pool_info?.status,
        (s) => s === 1,
      ),
    ).toBe(1);
    await page.getByTestId('pool-frozen-badge').waitFor({ timeout: 20_000 });
    expect(await page.getByTestId('freeze-pool-open').count()).toBe(0);
    await second.reload();
    await second.getByTestId('pool-deposit-open').click({ timeout: 30_000 });
    await second.getByText('This public pool is frozen, deposits are not allowed anymore.').waitFor({ timeout: 20_000 });
  }, 90_000);
});

describe('staking and fee credits', () => {
  test('stake and unstake QRN; the unstake waits out its lockup', async () => {
    const page = app.page;
    const alice = await accountOf(page);
    await app.control(`/account/asset?account_index=${alice}&asset_id=2&amount=20000`);
    await app.control(`/account/tier?account_index=${alice}&tier=premium`);
    await open(page, '/staking', 'staking-page');
    type Meta = { account_metadatas: { name: string }[] };
    const meta = await rest<Meta>('accountMetadata?by=index&value=281474976624800');
    expect(await page.getByTestId('staking-title').innerText()).toBe(meta.account_metadatas[0].name);
    const qrnHeld = async () =>
      Number(
        (
          await rest<{ accounts: { assets: { asset_id: number; balance: string }[] }[] }>(`account?by=index&value=${alice}`)
        ).accounts[0].assets.find((a) => a.asset_id === 2)?.balance ?? 0,
      );
    const qrnText = (v: number) => `${v.toLocaleString('en-US', { minimumFractionDigits: 2, maximumFractionDigits: 2 })} QRN`;
    const before = await qrnHeld();
    await page.getByTestId('stake-open').click();
    await expect.poll(() => page.getByTestId('stake-total-balance').innerText(), { timeout: 20_000 }).toBe(qrnText(before));
    await shot(page, 'pools-stake-form.png');
    await page.getByTestId('stake-amount').fill('1.99');
    await page.getByTestId('stake-min').waitFor();
    expect(await page.getByTestId('stake-submit').isDisabled()).toBe(true);
    await page.getByTestId('stake-amount').fill('1000');
    await expect.poll(() => page.getByTestId('stake-submit').isEnabled(), { timeout: 20_000 }).toBe(true);
    await page.getByTestId('stake-submit').click();
    const staked = async () => (await accountRecord(alice)).shares.find((s) => s.public_pool_index === 281474976624800)?.shares_amount ?? 0;
    expect(await eventually(staked, (s) => s > 0)).toBe(1_000_000);
    await expect.poll(() => page.getByTestId('staking-your-stake').innerText(), { timeout: 20_000 }).toBe('1,000.00 QRN');
    // The rewards grid: every card whose minimum the stake reaches is marked, the one without a minimum always.
    const rewardEligible = (key: string) => page.getByTestId(`reward-staking_rewards_${key}_title`).getByText('Eligible').count();
    const rewardCards = async () => Promise.all(['borrowing', 'qlp', 'fee', 'discount'].map(rewardEligible));
    await expect.poll(rewardCards, { timeout: 30_000 }).toEqual([1, 1, 1, 1]);
    await page.getByTestId('reward-staking_rewards_qlp_title').locator('.q-info-trigger').hover();
    await page.getByText('Current allowance: 10,000 USDC.').first().waitFor({ timeout: 10_000 });
    // The details panel: the pool's address (copied on click) and status, the disclaimer under About.
    const poolAddress = (await rest<{ accounts: { l1_address: string }[] }>('account?by=index&value=281474976624800')).accounts[0]
      .l1_address;
    const details = page.getByTestId('staking-pool-performance-content');
    // The copy button's hidden words ("Copy Address:") open its name, which holds the address shown.
    expect(await details.innerText()).toMatch(
      new RegExp(`Address\\s+(Copy Address:\\s+)?${poolAddress.slice(0, 6)}\\.\\.\\.${poolAddress.slice(-4)}[\\s\\S]*Status\\s+Active`),
    );
    await page.getByTestId('staking-address-copy').click();
    await page.getByText('Address copied to clipboard').first().waitFor({ timeout: 10_000 });
    await shot(page, 'pools-staking-rewards.png', 'staking-page');
    await page.getByTestId('staking-pool-performance-tabs').getByRole('tab', { name: 'About' }).click();
    expect(await details.innerText()).toBe(
      'The QRN Staking Pool is designed to align long-term participants with the core economics of the protocol.',
    );
    await page.getByTestId('staking-pool-performance-tabs').getByRole('tab', { name: 'Details' }).click();
    // The balance row follows the account's QRN, now without what went into the pool.
    expect(await qrnHeld()).toBeCloseTo(before - 1_000, 6);
    await page.getByTestId('stake-open').click();
    await expect.poll(() => page.getByTestId('stake-total-balance').innerText(), { timeout: 20_000 }).toBe(qrnText(before - 1_000));
    await page.keyboard.press('Escape');
    await page.getByTestId('stake-form').waitFor({ state: 'detached', timeout: 10_000 });

    await page.getByTestId('unstake-open').click();
    await page.getByTestId('unstake-amount').fill('100');
    await page.getByTestId('unstake-submit').click();
    expect(await eventually(staked, (s) => s < 1_000_000)).toBe(900_000);
    const unlocks = (await accountRecord(alice)).pending_unlocks as { unlock_timestamp: number }[];
    expect(unlocks).toHaveLength(1);
    await page.getByTestId('staking-tab-pending_unstakes').click();
    const unlockRow = page.getByTestId('pending-unstakes-table').getByTestId('row-0');
    await unlockRow.waitFor({ timeout: 70_000 });
    // Unlock time in the user's date order (month first by default), with seconds.
    const at = new Date(unlocks[0].unlock_timestamp);
    const two = (n: number) => String(n).padStart(2, '0');
    const unlockText = `${at.getMonth() + 1}/${at.getDate()}/${at.getFullYear()} ${two(at.getHours())}:${two(at.getMinutes())}:${two(at.getSeconds())}`;
    expect((await unlockRow.innerText()).split(/\s*\n\s*|\t/).filter(Boolean)).toEqual(['100.00 QRN', 'Pending', unlockText]);
    // The staking pool's own activity lists both moves; the account's activity is the same two.
    await page.getByTestId('staking-tab-staking_activity').click();
    const poolSide = await tableRows(page, 'transfer-history-table', 2, 'QRN Staking (Staking) Pool');
    expect(poolSide[0]).toMatch(/100(\.0+)? QRN[\s\S]*Unstake\s+QRN Staking \(Staking\) Pool\s+Main Account/);
    expect(poolSide[1]).toMatch(/1,000(\.0+)? QRN[\s\S]*Stake/);
    await shot(page, 'pools-staking-activity.png', 'staking-page');
    await page.getByTestId('staking-tab-my_activity').click();
    expect(await tableRows(page, 'transfer-history-table', 2)).toEqual([
      expect.stringMatching(/100(\.0+)? QRN[\s\S]*Unstake/),
      expect.stringMatching(/1,000(\.0+)? QRN[\s\S]*Stake/),
    ]);
    // The TVL series reads what the stake ledger holds now.
    const now = Math.floor(Date.now() / 1000);
    const series = await rest<{ pnl: { staked_qrn: number }[] }>(
      `pnl?by=index&value=281474976624800&resolution=1h&start_timestamp=${now - 86_400}&end_timestamp=${now + 60}&count_back=0&ignore_transfers=true`,
    );
    // The pool opened with a stake of its own; the chart's last point is the whole stake now.
    const total = Number(
      (
        await rest<{ accounts: { assets: { asset_id: number; balance: string }[] }[] }>('account?by=index&value=281474976624800')
      ).accounts[0].assets.find((a) => a.asset_id === 2)?.balance,
    );
    expect(total).toBeGreaterThan(900);
    expect(series.pnl.at(-1)?.staked_qrn).toBeCloseTo(total, 6);
    expect(series.pnl[0]?.staked_qrn).toBeCloseTo(total - 900, 6);
    await page.getByTestId('staking-tab-pending_unstakes').click();
    await shot(page, 'pools-staking.png', 'staking-page');
    await phone(page, 'pools-staking-phone.png', 'staking-page');
    // The TVL chart draws the staking pool's series, with the timelines but the one-day one.
    const chart = page.getByTestId('staking-page').getByTestId('pool-chart');
    expect(await page.getByTestId('pool-timeline-1d').count()).toBe(0);
    await page.getByTestId('pool-timeline-3m').click();
    await chart.locator('canvas').first().waitFor({ timeout: 20_000 });
  }, 150_000);

  test('a lease pays its fee and lifts the fee tier', async () => {
    const page = app.page;
    const alice = await accountOf(page);
    await page.getByTestId('staking-tab-qrn_fee_credits').click();
    await expect.poll(() => page.getByTestId('current-fee-tier').innerText(), { timeout: 30_000 }).toBe('1');
    await page.getByTestId('lease-open').click();
    await page.getByTestId('lease-amount').fill('10000');
    await page.getByTestId('lease-days-30').click();
    // 10,000 QRN for 30 days at 12 % on a 360-day year.
    expect(await page.getByTestId('lease-fee').innerText()).toBe('100.00 QRN');
    expect(await page.getByTestId('tier-number-after').innerText()).toBe('4');
    expect(await page.getByTestId('tier-card-after').innerText()).toContain('Latency Improvement: 10%');
    expect([
      await page.getByTestId('lease-breakdown-amount').innerText(),
      await page.getByTestId('lease-breakdown-duration').innerText(),
    ]).toEqual(['10,000 QRN', '30 d']);
    const leaseDialog = page.getByTestId('lease-modal');
    for (const heading of ['Tier Upgrade', 'Cost Breakdown']) await leaseDialog.getByText(heading, { exact: true }).waitFor();
    await shot(page, 'pools-lease-form.png');
    await page.getByTestId('lease-fee-schedule').click();
    await page.getByRole('dialog', { name: 'Fee Tiers' }).waitFor({ timeout: 10_000 });
    await page.keyboard.press('Escape');
    await page.getByRole('dialog', { name: 'Fee Tiers' }).waitFor({ state: 'detached', timeout: 10_000 });
    await leaseDialog.waitFor();
    await page.getByTestId('lease-pay').click();
    await page.getByTestId('lease-modal').waitFor({ state: 'detached', timeout: 30_000 });
    const leaseRow = page.getByTestId('lease-history-table').getByTestId('row-0');
    await leaseRow.waitFor({ timeout: 30_000 });
    expect(await page.getByTestId('lease-history-table').getByTestId('row-0-cell-lease_amount').innerText()).toBe('10,000.00 QRN');
    expect(await page.getByTestId('lease-history-table').getByTestId('row-0-cell-feePaid').innerText()).toBe('100.00 QRN');
    await expect.poll(() => page.getByTestId('current-fee-tier').innerText(), { timeout: 30_000 }).toBe('4');
    const incentives = (
      await rest<{ accounts: { assets: { asset_id: number; balance: string }[] }[] }>('account?by=index&value=281474976624801')
    ).accounts[0].assets.find((a) => a.asset_id === 2);
    expect(Math.round(Number(incentives?.balance) * QRN)).toBe(100 * QRN);
    await page.getByTestId('leasing-panel').scrollIntoViewIfNeeded();
    await page.getByTestId('leasing-panel').locator('.q-pool-card').first().locator('.q-info-trigger').hover();
    await page
      .getByText(/counts toward your fee tier/)
      .first()
      .waitFor({ timeout: 10_000 });
    await shot(page, 'pools-leases.png', 'leasing-panel');
    // On a phone the leases are cards, one line per column.
    await phone(page, 'pools-leases-phone.png', 'mobile-table-cards');
  }, 120_000);

  test('a lease filled from the next-tier hint lands the effective stake on that tier', async () => {
    const page = app.page;
    const alice = await accountOf(page);
    // The account limits are a private read: the page's own token, taken from its requests.
    let token = '';
    page.on('request', (r) => {
      const auth = r.headers().authorization;
      if (auth && r.url().includes('/api/v1/accountLimits')) token = auth;
    });
    // A stake of 2.19 more makes the effective stake a figure a binary sum gets wrong.
    await page.getByTestId('stake-open').click();
    await page.getByTestId('stake-amount').fill('2.19');
    await expect.poll(() => page.getByTestId('stake-submit').isEnabled(), { timeout: 20_000 }).toBe(true);
    await page.getByTestId('stake-submit').click();
    await page.getByTestId('stake-form').waitFor({ state: 'detached', timeout: 30_000 });
    type Limits = { effective_qrn_stakes: string; leased_qrn: string };
    const units = (text: string) => BigInt(text.replace('.', '').replace(/^0+(?=\d)/, ''));
    const effectiveUnits = async () => {
      await expect.poll(() => token, { timeout: 30_000 }).not.toBe('');
      const r = await fetch(`${app.exchange.origin}/api/v1/accountLimits?account_index=${alice}`, { headers: { Authorization: token } });
      const l = (await r.json()) as Limits;
      return units(l.effective_qrn_stakes) + units(l.leased_qrn);
    };
    const before = await eventually(effectiveUnits, (u) => u % BigInt(QRN) !== 0n);
    const tier = 30_000n * BigInt(QRN);
    const missing = tier - before;
    const text = `${missing / BigInt(QRN)}.${String(missing % BigInt(QRN)).padStart(8, '0')}`.replace(/\.?0+$/, '');
    await page.getByTestId('lease-open').click();
    await page.getByTestId('lease-days-30').click();
    const hint = page.getByTestId('lease-next-tier-hint');
    await expect
      .poll(() => hint.innerText(), { timeout: 30_000 })
      .toContain(`An additional ${Math.ceil(Number(missing) / QRN).toLocaleString('en-US')} QRN`);
    await hint.click();
    expect(await page.getByTestId('lease-amount').inputValue()).toBe(text);
    expect(await page.getByTestId('tier-number-after').innerText()).toBe('5');
    await shot(page, 'pools-lease-hint.png');
    await page.getByTestId('lease-pay').click();
    await page.getByTestId('lease-modal').waitFor({ state: 'detached', timeout: 30_000 });
    // The exchange counts exactly the tier's stake: not one unit under it.
    expect(await eventually(effectiveUnits, (u) => u !== before, 30_000)).toBe(tier);
    await expect.poll(() => page.getByTestId('current-fee-tier').innerText(), { timeout: 30_000 }).toBe('5');
  }, 120_000);

  test('a lease dialog closed while the wallet asks makes no lease; stakes of the key go at once, held prompt or not', async () => {
    const page = app.page;
    const alice = await accountOf(page);
    const staking = 281474976624800;
    // The leases are a private read: the page's own token, taken from its requests.
    let token = '';
    page.on('request', (r) => {
      const auth = r.headers().authorization;
      if (auth && r.url().includes('/api/v1/leases')) token = auth;
    });
    await expect.poll(() => token, { timeout: 30_000 }).not.toBe('');
    const leases = async () =>
      (
        (await (
          await fetch(`${app.exchange.origin}/api/v1/leases?account_index=${alice}`, { headers: { Authorization: token } })
        ).json()) as { leases: unknown[] }
      ).leases.length;
    const incentivesQrn = async () =>
      Number(
        (
          await rest<{ accounts: { assets: { asset_id: number; balance: string }[] }[] }>('account?by=index&value=281474976624801')
        ).accounts[0].assets.find((a) => a.asset_id === 2)?.balance,
      );
    const stake = async () => {
      const before = await sharesIn(alice, staking);
      await page.getByTestId('stake-open').click();
      await page.getByTestId('stake-amount').fill('5');
      await expect.poll(() => page.getByTestId('stake-submit').isEnabled(), { timeout: 20_000 }).toBe(true);
      await page.getByTestId('stake-submit').click();
      await page.getByTestId('stake-form').waitFor({ state: 'detached', timeout: 30_000 });
      expect(
        await eventually(
          () => sharesIn(alice, staking),
          (v) => v > before,
        ),
      ).toBeGreaterThan(before);
    };
    /** Pays a lease and closes its dialog while the wallet still asks. */
    const leaseClosedDuringPrompt = async (shotName?: string) => {
      const prompts = Number(await wallet(page, 'prompts'));
      await wallet(page, 'holdNext');
      await page.getByTestId('lease-open').click();
      await page.getByTestId('lease-amount').fill('1000');
      await page.getByTestId('lease-days-30').click();
      await page.getByTestId('lease-pay').click();
      await expect.poll(() => wallet(page, 'prompts'), { timeout: 10_000 }).toBe(prompts + 1);
      if (shotName) await shot(page, shotName);
      const dialog = page.getByTestId('lease-modal');
      await dialog.getByRole('button', { name: 'Close' }).click();
      await dialog.waitFor({ state: 'detached' });
    };
    const [leased, paid, taken] = [await leases(), await incentivesQrn(), await noncesTaken(alice)];

    // The wallet signs after the close: the signature is dropped, no lease is made, no fee paid.
    await leaseClosedDuringPrompt('pools-lease-signing.png');
    await wallet(page, 'answerHeld');
    await page.waitForTimeout(2_000);
    expect([await leases(), await noncesTaken(alice)]).toEqual([leased, taken]);
    expect(await incentivesQrn()).toBeCloseTo(paid, 8);
    // The key's next transaction goes at once, on the nonce the dropped lease would have used.
    await stake();
    expect(await noncesTaken(alice)).toBe(taken + 1);

    // A prompt left open holds nothing up: a stake goes while the wallet still asks.
    await leaseClosedDuringPrompt();
    await stake();
    await wallet(page, 'answerHeld');
    await page.waitForTimeout(2_000);
    expect([await leases(), await noncesTaken(alice)]).toEqual([leased, taken + 2]);
    expect(await incentivesQrn()).toBeCloseTo(paid, 8);
  }, 120_000);

  test('a standard account sees the premium overlay and cannot lease', async () => {
    await open(second, '/staking', 'staking-page');
    await second.getByTestId('staking-tab-qrn_fee_credits').click();
    expect(await second.getByTestId('leases-empty').innerText({ timeout: 20_000 })).toBe('No QRN Fee Credits');
    await second.getByTestId('lease-open').click();
    await second.getByTestId('lease-premium-overlay').waitFor({ timeout: 20_000 });
    expect(await second.getByTestId('lease-pay').isDisabled()).toBe(true);
    await shot(second, 'pools-lease-standard.png');
  }, 60_000);
});
