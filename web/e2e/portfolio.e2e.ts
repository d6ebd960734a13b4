// The portfolio page after a scripted trading session on the local exchange: market orders through the
// order panel, funding paid through the control port, then the page's statistics, charts, history tabs
// (one paged through, one filtered), the CSV export and the assets and calendar views, each checked
// against what the exchange itself answers.
import { mkdirSync, readFileSync } from 'node:fs';
import { resolve } from 'node:path';
import { afterAll, beforeAll, describe, expect, test } from 'vitest';
import { dismissAccountTypeOffer, openTradePage, type TradePage } from './harness/tradePage';
import { services } from './harness/services';

let app: TradePage;
let token = '';
const SHOTS = resolve(__dirname, '../test-results');
const FUNDINGS = 21; // one more than a funding page

const panel = () => app.page.getByTestId('portfolio-tables-panel');
const tab = (key: string) => panel().getByTestId(`tab-${key}`);
const shot = async (name: string, target = app.page.getByTestId('portfolio-page')) => {
  mkdirSync(SHOTS, { recursive: true });
  await target.screenshot({ path: resolve(SHOTS, name) });
};
const accountIndex = () =>
  app.page.evaluate(
    () =>
      (window as unknown as { __quorlinStream: { app: { getState(): { accountIndex: number } } } }).__quorlinStream.app.getState()
        .accountIndex,
  );
async function exchange<T>(path: string): Promise<T> {
  const r = await fetch(`${app.exchange.origin}${path}`, { headers: { Authorization: token } });
  if (!r.ok) throw new Error(`${path}: ${r.status} ${await r.text()}`);
  return (await r.json()) as T;
}
const money = (text: string) => Number(text.replace(/[$,\s]/g, ''));
const fullShot = async (name: string) => {
  mkdirSync(SHOTS, { recursive: true });
  // From the top: the fixed bar would otherwise sit wherever the page was scrolled to.
  await app.page.evaluate(() => window.scrollTo(0, 0));
  await app.page.screenshot({ path: resolve(SHOTS, name), fullPage: true });
};
/** The labels of a chart's value axis: the texts at its right edge. */
const valueAxisLabels = (chart: ReturnType<TradePage['page']['getByTestId']>) =>
  chart.evaluate((el) => {
    const box = el.getBoundingClientRect();
    return Array.from(el.querySelectorAll('text'))
      .filter((t) => t.getBoundingClientRect().left > box.left + box.width * 0.85 && t.getBoundingClientRect().bottom < box.bottom - 20)
      .map((t) => t.textContent ?? '');
  });
/** The share card's picture, once drawn (a shimmer stands in until then). */
const cardDrawn = (card: ReturnType<TradePage['page']['getByTestId']>) => card.locator('#sharable-card-image').waitFor({ timeout: 15_000 });

beforeAll(async () => {
  // Deposits here go through the classic dialog; the outside checkout has its own suite.
  await services.switches({ deposit_flow_fun: 'false' });
  app = await openTradePage({ seed: 31 });
  app.page.on('request', (r) => {
    const auth = r.headers().authorization;
    if (auth && r.url().startsWith(app.exchange.origin)) token = auth;
  });
}, 120_000);

afterAll(async () => {
  await app?.close();
});

describe('portfolio page', () => {
  test('a scripted session: three market orders through the order panel, funding paid 21 times', async () => {
    // A pinned mark keeps the account's value still while the page and the exchange are compared.
    const r = await fetch(`${app.exchange.origin}/api/v1/orderBookOrders?market_id=0&limit=1`);
    const book = (await r.json()) as { asks: { price: string }[]; bids: { price: string }[] };
    await app.control(`/market/mark?market_id=0&price=${((Number(book.asks[0].price) + Number(book.bids[0].price)) / 2).toFixed(2)}`);

    await app.placeMarket('buy', '0.0300');
    await expect.poll(() => app.position(), { timeout: 20_000 }).toBeCloseTo(0.03, 6);
    await app.placeMarket('buy', '0.0200');
    await expect.poll(() => app.position(), { timeout: 20_000 }).toBeCloseTo(0.05, 6);
    await app.placeMarket('sell', '0.0100');
    await expect.poll(() => app.position(), { timeout: 20_000 }).toBeCloseTo(0.04, 6);
    for (let i = 0; i < FUNDINGS; i++) await app.control('/funding/pay');

    await app.page.getByRole('link', { name: 'Portfolio' }).first().click();
    await app.page.getByTestId('portfolio-page').waitFor({ timeout: 20_000 });
  }, 180_000);

  test("the page fits a 1440 px window after a wider one; the chart's value labels differ; the action bar and overview rows", async () => {
    await app.page.setViewportSize({ width: 1900, height: 900 });
    const chart = app.page.getByTestId('account-charts').getByTestId('portfolio-chart-balance');
    await chart.waitFor({ timeout: 20_000 });
    await expect.poll(async () => (await valueAxisLabels(chart)).length, { timeout: 20_000 }).toBeGreaterThan(1);
    // Drawn wide first: the chart must give the width back when the window narrows.
    await app.page.setViewportSize({ width: 1440, height: 900 });
    const overflow = () =>
      app.page.evaluate(() => {
        const top = document.querySelector('.qp-page-top') as HTMLElement;
        return Math.max(document.documentElement.scrollWidth - document.documentElement.clientWidth, top.scrollWidth - top.clientWidth);
      });
    await expect.poll(overflow, { timeout: 10_000 }).toBeLessThanOrEqual(0);
    // Every tick of an account near $200,000 reads differently (they all read "200K" once).
    const labels = await valueAxisLabels(chart);
    expect(labels.length).toBeGreaterThan(1);
    expect(new Set(labels).size).toBe(labels.length);

    const actions = app.page.getByTestId('page-layout').locator('.q-page-actions').getByTestId('portfolio-actions');
    for (const id of ['account-trading-mode-button', 'transfer-button', 'withdraw-button', 'deposit-button'])
      await actions.getByTestId(id).waitFor({ timeout: 10_000 });
    expect(await actions.getByTestId('portfolio-authenticate').count()).toBe(0);
    // No pool share, stake or lease yet.
    await expect
      .poll(() => app.page.getByTestId('account-overview-public-pool-equity-value').innerText(), { timeout: 20_000 })
      .toBe('$0.00');
    expect(await app.page.getByTestId('account-overview-staking-equity-value').innerText()).toBe('-');
    expect(await app.page.getByTestId('account-overview-leased-qrn-value').innerText()).toBe('-');
    await fullShot('portfolio-page.png');
  });

  test("the overview shows the exchange's account value; the performance tab its PnL series", async () => {
    const index = await accountIndex();
    const account = await exchange<{ accounts: { total_asset_value: string }[] }>(`/api/v1/account?by=index&value=${index}`);
    const perps = app.page.getByTestId('account-overview-perps-equity-value');
    // Shown to the cent.
    const value = Number(account.accounts[0].total_asset_value);
    await expect.poll(async () => Math.abs(money(await perps.innerText()) - value), { timeout: 20_000 }).toBeLessThan(0.01);
    await app.page.getByTestId('account-charts').getByTestId('portfolio-chart-balance').waitFor({ timeout: 20_000 });

    await app.page.getByTestId('portfolio-stats-panel').getByTestId('tab-performance').click();
    const volume = app.page.getByTestId('account-stat-volume-value');
    await volume.waitFor({ timeout: 10_000 });
    // The PnL of the month: the series' last total against the zero it starts from (a new account).
    const now = Math.floor(Date.now() / 1000);
    const series = await exchange<{ pnl: { trade_pnl: number; trade_spot_pnl: number }[] }>(
      `/api/v1/pnl?by=index&value=${index}&resolution=1d&start_timestamp=${now - 30 * 86_400}&end_timestamp=${now}&count_back=0`,
    );
    const last = series.pnl[series.pnl.length - 1];
    const pnl = app.page.getByTestId('account-stat-pnl-value');
    await expect.poll(async () => money(await pnl.innerText()), { timeout: 20_000 }).toBeCloseTo(last.trade_pnl + last.trade_spot_pnl, 1);
    await shot('portfolio-performance.png', app.page.getByTestId('portfolio-stats-panel'));

    // The PnL statistic's share icon opens the share card.
    await app.page.getByTestId('share-stat-pnl').click();
    const card = app.page.getByTestId('share-card-modal');
    await card.waitFor({ timeout: 10_000 });
    await cardDrawn(card);
    await shot('portfolio-pnl-share-card.png', card);
    await app.page.keyboard.press('Escape');
    await card.waitFor({ state: 'detached', timeout: 5_000 });

    await app.page.getByTestId('pnl-calendar-icon').click();
    const calendar = app.page.getByTestId('pnl-calendar-modal');
    await calendar.waitFor({ timeout: 10_000 });
    // A first-day account: today is its one day, green or red as the exchange's series moved since midnight.
    const allTime = await exchange<{ pnl: { trade_pnl: number; trade_spot_pnl: number }[] }>(
      `/api/v1/pnl?by=index&value=${index}&resolution=1d&start_timestamp=${Date.UTC(2025, 0, 16) / 1000}&end_timestamp=${Math.floor(Date.now() / 1000)}&count_back=0`,
    );
    const total = (p: { trade_pnl: number; trade_spot_pnl: number }) => p.trade_pnl + p.trade_spot_pnl;
    const today = total(allTime.pnl[allTime.pnl.length - 1]) - total(allTime.pnl[allTime.pnl.length - 2]);
    const days = await Promise.all(
      ['green', 'red'].map(async (c) => Number(await calendar.getByTestId(`pnl-calendar-${c}-days`).innerText())),
    );
    expect(days).toEqual(today > 0 ? [1, 0] : today < 0 ? [0, 1] : [0, 0]);
    const cell = calendar.getByTestId(`pnl-calendar-day-${new Date().getUTCDate()}`);
    if (today !== 0) expect(money((await cell.getByTestId('pnl-calendar-amount').innerText()).replace(/K$/, ''))).toBeCloseTo(today, 1);
    await shot('portfolio-pnl-calendar.png', calendar);
    await app.page.keyboard.press('Escape');
    await calendar.waitFor({ state: 'detached', timeout: 5_000 });
  });

  test('order and trade history list what the exchange lists, newest first', async () => {
    const index = await accountIndex();
    await tab('order_history').click();
    const orders = await exchange<{ orders: { order_index: number }[] }>(`/api/v1/accountInactiveOrders?limit=100&account_index=${index}`);
    const orderTable = panel().getByTestId('order-history-table');
    await orderTable.getByTestId(`row-${orders.orders.length - 1}`).waitFor({ timeout: 20_000 });
    expect(await orderTable.getByTestId(`row-${orders.orders.length}`).count()).toBe(0);
    await shot('portfolio-order-history.png', panel());
    // A standard-tier account sees the repeat button greyed.
    expect(await orderTable.getByTestId('repeat-order-button').first().isDisabled()).toBe(true);

    await tab('trade_history').click();
    const trades = await exchange<{ trades: { price: string; size: string }[] }>(
      `/api/v1/trades?sort_by=timestamp&sort_dir=desc&limit=100&account_index=${index}`,
    );
    const tradeTable = panel().getByTestId('trade-history-table');
    await tradeTable.getByTestId(`row-${trades.trades.length - 1}`).waitFor({ timeout: 20_000 });
    expect(money(await tradeTable.getByTestId('row-0-cell-price').innerText())).toBe(Number(trades.trades[0].price));
    expect(Number(await tradeTable.getByTestId('row-0-cell-sizeCoin').innerText())).toBe(Number(trades.trades[0].size));
    // Live rows come first; the fetched page settles the table.
    await expect.poll(() => tradeTable.locator('.q-vt-skeleton').count(), { timeout: 20_000 }).toBe(0);
    await shot('portfolio-trade-history.png', panel());
    // The sale that closed part of the long carries the share icon; it opens the card, the opening buys have none.
    const shares = tradeTable.getByTestId('trade-share-button');
    await expect.poll(() => shares.count(), { timeout: 10_000 }).toBe(1);
    expect(await shares.getAttribute('aria-label')).toMatch(/^Share .+ trade PnL$/);
    await shares.click();
    const card = app.page.getByTestId('share-card-modal');
    await card.waitFor({ timeout: 10_000 });
    await cardDrawn(card);
    await shot('portfolio-trade-share-card.png', card);
    await app.page.keyboard.press('Escape');
    await card.waitFor({ state: 'detached', timeout: 5_000 });
  });

  test('the funding history pages through every payment as the table scrolls', async () => {
    const index = await accountIndex();
    await tab('funding_history').click();
    const table = panel().getByTestId('funding-history-table');
    await table.getByTestId('row-19').waitFor({ timeout: 20_000 });
    expect(await table.getByTestId('row-20').count()).toBe(0);
    await shot('portfolio-funding-history.png', panel());
    await table.getByTestId('row-19').scrollIntoViewIfNeeded();
    await table.getByTestId(`row-${FUNDINGS - 1}`).waitFor({ timeout: 20_000 });
    const first = await exchange<{ position_fundings: { change: string }[]; next_cursor: string }>(
      `/api/v1/positionFunding?limit=20&side=all&account_index=${index}`,
    );
    const second = await exchange<{ position_fundings: { change: string }[] }>(
      `/api/v1/positionFunding?limit=20&side=all&account_index=${index}&cursor=${first.next_cursor}`,
    );
    const all = [...first.position_fundings, ...second.position_fundings];
    expect(all).toHaveLength(FUNDINGS);
    const last = await table.getByTestId(`row-${FUNDINGS - 1}-cell-funding.change`).innerText();
    expect(money(last)).toBe(Number(all[FUNDINGS - 1].change));
  });

  test('the funding export saves the bytes the exchange serves, under a portable name', async () => {
    await tab('funding_history').click();
    let exportUrl = '';
    app.page.on('request', (r) => {
      if (r.url().includes('/api/v1/export?')) exportUrl = r.url();
    });
    await panel().getByTestId('funding_history-export-button').click();
    const picker = app.page.getByTestId('export-picker');
    // Two months side by side, the previous and the current; days are clicked in them.
    const now = new Date();
    const first = new Date(now.getFullYear(), now.getMonth() - 1, 1);
    const title = (d: Date) => d.toLocaleString('en-US', { month: 'long', year: 'numeric' });
    expect(await picker.getByTestId('export-month-0').getAttribute('aria-label')).toBe(title(first));
    expect(await picker.getByTestId('export-month-1').getAttribute('aria-label')).toBe(title(now));
    const day = (d: Date) => `day-${d.getFullYear()}-${String(d.getMonth() + 1).padStart(2, '0')}-${String(d.getDate()).padStart(2, '0')}`;
    // Tomorrow cannot be picked.
    const tomorrow = new Date(now.getFullYear(), now.getMonth(), now.getDate() + 1);
    if (tomorrow.getMonth() === now.getMonth())
      expect(await picker.getByTestId('export-month-1').getByTestId(day(tomorrow)).isDisabled()).toBe(true);
    await picker.getByTestId('export-month-1').getByTestId(day(now)).click();
    await picker.getByTestId('export-month-0').getByTestId(day(first)).click();
    expect(await picker.getByTestId('export-preset-custom').getAttribute('aria-pressed')).toBe('true');
    expect(await picker.getByTestId('export-range-label').innerText()).toBe(
      `Range: ${first.getMonth() + 1}/${first.getDate()}/${first.getFullYear()} - ${now.getMonth() + 1}/${now.getDate()}/${now.getFullYear()}`,
    );
    await shot('portfolio-export-picker.png', picker);
    const download = app.page.waitForEvent('download', { timeout: 30_000 });
    await picker.getByTestId('export-submit').click();
    const file = await download;
    expect(file.suggestedFilename()).toMatch(/^quorlin-funding-export-\d{4}-\d\d-\d\dT\d\d-\d\d-\d\d-\d{3}Z-UTC\.csv$/);
    const saved = readFileSync(await file.path());

    // The same request, answered by the exchange again, and its file fetched directly.
    // From the first clicked day's local midnight to the last millisecond of today.
    const sent = new URL(exportUrl).searchParams;
    expect(Number(sent.get('start_timestamp'))).toBe(first.getTime());
    expect(Number(sent.get('end_timestamp'))).toBe(new Date(now.getFullYear(), now.getMonth(), now.getDate() + 1).getTime() - 1);
    const again = await exchange<{ data_url: string }>(new URL(exportUrl).pathname + new URL(exportUrl).search);
    let served: Buffer | undefined;
    await expect
      .poll(
        async () => {
          const r = await fetch(again.data_url);
          if (r.ok) served = Buffer.from(await r.arrayBuffer());
          return r.status;
        },
        { timeout: 10_000, interval: 500 },
      )
      .toBe(200);
    expect(saved.equals(served!)).toBe(true);
    expect(saved.toString().split('\n').filter(Boolean)).toHaveLength(FUNDINGS + 1);
  });

  test("assets, deposits and transfers show the exchange's balances and records", async () => {
    await tab('assets').click();
    const assets = panel().getByTestId('assets-table');
    await assets.getByTestId('row-0').waitFor({ timeout: 20_000 });
    await shot('portfolio-assets.png', panel());

    const index = await accountIndex();
    // The deposit dialog's history link lands on the deposits tab.
    await app.page.getByTestId('portfolio-actions').getByTestId('deposit-button').click();
    await app.page.getByTestId('deposit-history-link').click();
    await app.page.getByTestId('deposit-choose').waitFor({ state: 'detached', timeout: 10_000 });
    await expect.poll(() => tab('deposits').getAttribute('aria-selected'), { timeout: 10_000 }).toBe('true');
    const l1 = await app.page.evaluate(
      () =>
        (window as unknown as { __quorlinStream: { app: { getState(): { l1Address: string } } } }).__quorlinStream.app.getState().l1Address,
    );
    const deposits = await exchange<{ deposits: unknown[] }>(`/api/v1/deposit/history?account_index=${index}&l1_address=${l1}&filter=all`);
    const table = panel().getByTestId('deposits-table');
    await table.getByTestId(`row-${deposits.deposits.length - 1}`).waitFor({ timeout: 20_000 });
    expect(await table.getByTestId(`row-${deposits.deposits.length}`).count()).toBe(0);
    await shot('portfolio-deposits.png', panel());
    await tab('withdrawals').click();
    await panel().getByTestId('withdrawals-empty').waitFor({ timeout: 20_000 });
    await tab('transfers').click();
    await panel().getByTestId('transfers-empty').waitFor({ timeout: 20_000 });
    await tab('public_pools').click();
    await panel().getByTestId('pool-shares-empty').waitFor({ timeout: 20_000 });
  });

  test('hide small balances drops an asset worth nothing from the assets table', async () => {
    const index = await accountIndex();
    // ETH taken as margin without any held: listed, worth nothing.
    type Account = { accounts: { assets: { asset_id: number; margin_mode: string }[] }[] };
    const ethMode = async () =>
      (await exchange<Account>(`/api/v1/account?by=index&value=${index}`)).accounts[0].assets.find((a) => a.asset_id === 1)?.margin_mode ??
      'disabled';
    await app.page.getByTestId('account-trading-mode-button').click();
    await app.page.getByTestId('asset-margin-toggle-ETH').click();
    await expect.poll(ethMode, { timeout: 20_000 }).toBe('enabled');
    await app.page.keyboard.press('Escape');
    await app.page.getByTestId('asset-margin-mode-list').waitFor({ state: 'detached', timeout: 10_000 });
    await tab('assets').click();
    const assets = panel().getByTestId('assets-table');
    const ethRow = assets.getByTestId('asset-margin-mode-button');
    await expect.poll(() => ethRow.count(), { timeout: 20_000 }).toBe(1);
    const hide = panel().getByRole('checkbox', { name: 'Hide Small Balances' });
    await hide.check();
    await expect.poll(() => ethRow.count(), { timeout: 10_000 }).toBe(0);
    await assets.getByTestId('row-0').waitFor({ timeout: 10_000 });
    expect(await assets.getByTestId('row-1').count()).toBe(0);
    await shot('portfolio-assets-hide-small.png', panel());
    await hide.uncheck();
    await expect.poll(() => ethRow.count(), { timeout: 10_000 }).toBe(1);
    // Back as it was for the margin-mode test below.
    await ethRow.click();
    await expect.poll(ethMode, { timeout: 20_000 }).toBe('disabled');
    await expect.poll(() => ethRow.count(), { timeout: 20_000 }).toBe(0);
  });

  test('an asset row switches its margin mode on the exchange from the assets table', async () => {
    const index = await accountIndex();
    type Account = { accounts: { assets: { asset_id: number; margin_mode: string }[] }[] };
    const ethMode = async () =>
      (await exchange<Account>(`/api/v1/account?by=index&value=${index}`)).accounts[0].assets.find((a) => a.asset_id === 1)?.margin_mode ??
      'disabled';
    await app.control(`/account/asset?account_index=${index}&asset_id=1&amount=2`);
    await tab('assets').click();
    const button = panel().getByTestId('assets-table').getByTestId('asset-margin-mode-button');
    await expect.poll(() => button.count(), { timeout: 20_000 }).toBe(1);
    expect(await button.innerText()).toBe('Enable Margin Mode');
    await button.click();
    await expect.poll(ethMode, { timeout: 20_000 }).toBe('enabled');
    await expect.poll(() => button.innerText(), { timeout: 20_000 }).toBe('Disable Margin Mode');
    await shot('portfolio-assets-margin-mode.png', panel());
    await button.click();
    await expect.poll(ethMode, { timeout: 20_000 }).toBe('disabled');
    await expect.poll(() => button.innerText(), { timeout: 20_000 }).toBe('Enable Margin Mode');
  });

  test("the assets tab counts its rows; an asset's edit button opens its margined amount", async () => {
    const index = await accountIndex();
    type Account = { accounts: { assets: { asset_id: number; margin_mode: string }[] }[] };
    const ethMode = async () =>
      (await exchange<Account>(`/api/v1/account?by=index&value=${index}`)).accounts[0].assets.find((a) => a.asset_id === 1)?.margin_mode ??
      'disabled';
    await tab('assets').click();
    const assets = panel().getByTestId('assets-table');
    await assets.getByTestId('row-0').waitFor({ timeout: 20_000 });
    const rows = () => assets.locator('[data-testid^="row-"]:not([data-testid*="-cell-"])').count();
    await expect.poll(async () => (await tab('assets').innerText()).trim(), { timeout: 10_000 }).toBe(`Assets (${await rows()})`);

    const mode = assets.getByTestId('asset-margin-mode-button');
    await mode.click();
    await expect.poll(ethMode, { timeout: 20_000 }).toBe('enabled');
    const edit = assets.getByTestId('asset-margin-edit-button');
    await edit.waitFor({ timeout: 20_000 });
    expect(await edit.getAttribute('aria-label')).toBe('Edit Margin Balance ETH');
    await shot('portfolio-assets-edit.png', panel());
    await edit.click();
    const form = app.page.getByTestId('asset-margin-mode-form');
    await form.waitFor({ timeout: 10_000 });
    expect(await form.getByTestId('asset-margin-amount').getAttribute('aria-label')).toContain('ETH');
    await app.page.keyboard.press('Escape');
    await form.waitFor({ state: 'detached', timeout: 10_000 });
    await mode.click();
    await expect.poll(ethMode, { timeout: 20_000 }).toBe('disabled');
  });

  test('signed out, the chart card asks to connect a wallet under its empty chart', async () => {
    const visitor = await app.page.context().browser()!.newPage();
    try {
      await visitor.goto(`${new URL(app.page.url()).origin}/portfolio`);
      const card = visitor.getByTestId('account-charts');
      const access = card.getByTestId('chart-access');
      await access.waitFor({ timeout: 30_000 });
      expect(await access.locator('svg[aria-hidden="true"]').count()).toBe(1);
      expect(await access.innerText()).not.toContain('<');
      await access.getByRole('button', { name: 'Connect Wallet' }).waitFor({ timeout: 10_000 });
      await shot('portfolio-charts-signed-out.png', card);
    } finally {
      await visitor.close();
    }
  });

  test('on a phone: the action bar closes the statistics card, history rows are cards, the export is a bottom sheet', async () => {
    await app.page.setViewportSize({ width: 390, height: 844 });
    try {
      await app.page
        .getByTestId('portfolio-stats-panel')
        .getByTestId('portfolio-actions')
        .getByTestId('deposit-button')
        .waitFor({ timeout: 20_000 });
      // The statistics' kind and timeline menus take a row of their own, headed "Filter By".
      const stats = app.page.getByTestId('portfolio-stats-panel');
      await stats.getByTestId('tab-performance').click();
      await stats.getByText('Filter By', { exact: true }).waitFor({ timeout: 10_000 });
      await stats.getByTestId('tab-overview').click();
      // Assets are cards too: balances up top, the rest behind the chevron.
      await tab('assets').click();
      const asset = panel().getByTestId('assets-table').getByTestId('card-0');
      await asset.waitFor({ timeout: 20_000 });
      expect(await asset.getByText('Available Balance').count()).toBe(0);
      await asset.getByRole('button', { name: 'Expand' }).click();
      await asset.getByText('Available Balance').waitFor({ timeout: 5_000 });
      await fullShot('portfolio-phone.png');
      await tab('funding_history').click();
      const card = panel().getByTestId('funding-history-table').getByTestId('card-0');
      await card.waitFor({ timeout: 20_000 });
      expect(await card.getByText('Payment').count()).toBe(0);
      await card.getByRole('button', { name: 'Expand' }).click();
      await card.getByText('Payment').waitFor({ timeout: 5_000 });
      // The tab's filters sit above its cards; the side filter is one button stepping through its options.
      const filters = panel().getByTestId('mobile-table-filters');
      const side = filters.getByTestId('funding_history-side-filter');
      expect(await side.getAttribute('aria-label')).toBe('All');
      await side.click();
      await expect.poll(() => side.getAttribute('aria-label')).toBe('Buy / Long');
      await side.click();
      await side.click();
      await expect.poll(() => side.getAttribute('aria-label')).toBe('All');
      expect(await filters.getByTestId('funding_history-export-button').count()).toBe(1);
      await panel().scrollIntoViewIfNeeded();
      await shot('portfolio-phone-funding.png', panel());

      await panel().getByTestId('funding_history-export-button').click();
      const sheet = app.page.getByTestId('export-sheet');
      await sheet.waitFor({ timeout: 10_000 });
      // Every month since January 2025, scrolled down to today's.
      const now = new Date();
      const today = sheet.getByTestId(
        `day-${now.getFullYear()}-${String(now.getMonth() + 1).padStart(2, '0')}-${String(now.getDate()).padStart(2, '0')}`,
      );
      const inView = () =>
        today.evaluate((el) => {
          const list = el.closest('.qp-export-sheet-months')!.getBoundingClientRect();
          const r = el.getBoundingClientRect();
          return r.top >= list.top && r.bottom <= list.bottom;
        });
      await expect.poll(inView, { timeout: 10_000 }).toBe(true);
      expect(await sheet.getByRole('group', { name: 'January 2025' }).count()).toBe(1);
      await sheet.getByTestId('export-preset-select').selectOption('last_30_days');
      const from = new Date(now.getFullYear(), now.getMonth(), now.getDate() - 29);
      expect(await sheet.getByTestId('export-range-label').innerText()).toBe(
        `Range: ${from.getMonth() + 1}/${from.getDate()}/${from.getFullYear()} - ${now.getMonth() + 1}/${now.getDate()}/${now.getFullYear()}`,
      );
      await shot('portfolio-phone-export.png', sheet);
      await sheet.getByRole('button', { name: 'Close' }).click();
      await sheet.waitFor({ state: 'detached', timeout: 10_000 });
    } finally {
      await app.page.setViewportSize({ width: 1440, height: 900 });
    }
  });

  test('a premium account repeats a finished order: the trade page opens with its size in the form', async () => {
    await app.control(`/account/tier?account_index=${await accountIndex()}&tier=premium`);
    // The tier is read when the page loads.
    await app.page.goto(`${new URL(app.page.url()).origin}/portfolio`);
    await app.page.getByTestId('portfolio-page').waitFor({ timeout: 30_000 });
    await tab('order_history').click();
    const repeat = panel().getByTestId('order-history-table').getByTestId('repeat-order-button').first();
    await expect.poll(() => repeat.isEnabled(), { timeout: 30_000 }).toBe(true);
    await repeat.click();
    await app.page.waitForURL(/\/trade\/ETH/, { timeout: 20_000 });
    // The newest order was the 0.01 sale.
    await expect.poll(() => app.page.getByTestId('order-size-input').inputValue(), { timeout: 20_000 }).toBe('0.0100');
  });

  test('staked and leased QRN show in the overview and the pool-shares tab', async () => {
    const index = await accountIndex();
    type Record = { accounts: { shares: { public_pool_index: number; principal_amount: string }[] }[] };
    const STAKING_POOL = 281474976624800;
    const staked = async () =>
      Number(
        (await exchange<Record>(`/api/v1/account?by=index&value=${index}`)).accounts[0].shares.find(
          (x) => x.public_pool_index === STAKING_POOL,
        )?.principal_amount ?? 0,
      );
    const leased = async () =>
      Number((await exchange<{ leased_qrn: string }>(`/api/v1/accountLimits?account_index=${index}`)).leased_qrn ?? 0);
    const [stakedBefore, leasedBefore] = [await staked(), await leased()];
    await app.control(`/account/asset?account_index=${index}&asset_id=2&amount=20000`);
    const origin = new URL(app.page.url()).origin;
    await app.page.goto(`${origin}/staking`);
    await app.page.getByTestId('staking-page').waitFor({ timeout: 30_000 });
    await dismissAccountTypeOffer(app.page);
    await app.page.getByTestId('stake-open').click();
    await app.page.getByTestId('stake-amount').fill('1000');
    await expect.poll(() => app.page.getByTestId('stake-submit').isEnabled(), { timeout: 20_000 }).toBe(true);
    await app.page.getByTestId('stake-submit').click();
    await expect.poll(staked, { timeout: 30_000 }).toBe(stakedBefore + 1000);
    await app.page.getByTestId('staking-tab-qrn_fee_credits').click();
    await app.page.getByTestId('lease-open').click();
    await app.page.getByTestId('lease-amount').fill('10000');
    await app.page.getByTestId('lease-days-30').click();
    await app.page.getByTestId('lease-pay').click();
    await expect.poll(leased, { timeout: 30_000 }).toBe(leasedBefore + 10_000);

    await app.page.getByRole('link', { name: 'Portfolio' }).first().click();
    await app.page.getByTestId('portfolio-page').waitFor({ timeout: 20_000 });
    // The staked QRN at the exchange's QRN index price.
    const qrn = await exchange<{ asset_details: { asset_id: number; index_price: string; decimals: number }[] }>('/api/v1/assetDetails');
    const asset = qrn.asset_details.find((a) => a.asset_id === 2)!;
    const stakedNow = await staked();
    const staking = app.page.getByTestId('account-overview-staking-equity-value');
    await expect
      .poll(async () => money(await staking.innerText()), { timeout: 30_000 })
      .toBeCloseTo(stakedNow * Number(asset.index_price), 0);
    const qrnText = (v: number, d: number) => `${v.toLocaleString('en-US', { minimumFractionDigits: d, maximumFractionDigits: d })} QRN`;
    await expect
      .poll(() => app.page.getByTestId('account-overview-leased-qrn-value').innerText(), { timeout: 30_000 })
      .toBe(qrnText(await leased(), asset.decimals));
    await shot('portfolio-overview-staked.png', app.page.getByTestId('portfolio-stats-panel'));
    await tab('public_pools').click();
    const shares = panel().getByTestId('pool-shares-table');
    await shares.getByTestId('row-0').waitFor({ timeout: 20_000 });
    expect(await shares.getByTestId('row-0-cell-yourDeposits').innerText()).toBe(qrnText(stakedNow, 2));
    // Worth its share of the pool's QRN: what was staked, nothing earned yet.
    expect(Number((await shares.getByTestId('row-0-cell-yourEquity').innerText()).replace(/[, QRN]/g, ''))).toBeCloseTo(stakedNow, 2);
    await shot('portfolio-pool-shares.png', panel());
  }, 150_000);

  // Last: its orders would otherwise be the newest the tests above read.
  test("orders that sweep the book, then the trade history's role, type and aggregate filters list what the exchange lists", async () => {
    const index = await accountIndex();
    await app.page.evaluate(() => {
      history.pushState({}, '', '/trade/ETH');
      dispatchEvent(new PopStateEvent('popstate'));
    });
    const before = await app.position();
    await app.placeMarket('buy', '1.5000');
    await expect.poll(() => app.position(), { timeout: 20_000 }).toBeCloseTo(before + 1.5, 6);
    await app.placeMarket('sell', '1.5000');
    await expect.poll(() => app.position(), { timeout: 20_000 }).toBeCloseTo(before, 6);
    await app.page.getByRole('link', { name: 'Portfolio' }).first().click();
    await app.page.getByTestId('portfolio-page').waitFor({ timeout: 20_000 });

    type Trade = { ask_account_id: number; bid_account_id: number; ask_id: number; bid_id: number };
    const listed = async (query = '') =>
      (await exchange<{ trades: Trade[] }>(`/api/v1/trades?sort_by=timestamp&sort_dir=desc&limit=100&account_index=${index}${query}`))
        .trades;
    const tradeTable = panel().getByTestId('trade-history-table');
    const rowCount = () => tradeTable.locator('[data-testid^="row-"]:not([data-testid*="-cell-"])').count();
    const showsRows = async (n: number) => {
      if (n === 0) await panel().getByTestId('filtered-empty-state').waitFor({ timeout: 20_000 });
      else await expect.poll(rowCount, { timeout: 20_000 }).toBe(n);
    };
    const pick = async (filter: string, option: string) => {
      await panel().getByTestId(`trade_history-${filter}`).click();
      await app.page.getByTestId(`trade_history-${filter}-${option}`).click();
    };
    await tab('trade_history').click();
    const all = await listed();
    await showsRows(all.length);

    // Market orders only ever take: nothing as maker, every fill as taker.
    const role = panel().getByTestId('trade_history-role-filter');
    await pick('role-filter', 'maker');
    await showsRows((await listed('&role=maker')).length);
    expect(await role.innerText()).toBe('Maker');
    await pick('role-filter', 'taker');
    const taken = await listed('&role=taker');
    expect(taken.length).toBe(all.length);
    await showsRows(taken.length);

    const type = panel().getByTestId('trade_history-trade-type-filter');
    await pick('trade-type-filter', 'liquidation');
    await showsRows((await listed('&role=taker&type=liquidation')).length);
    expect(await type.innerText()).toBe('Liquidation');
    await pick('trade-type-filter', 'trade');
    await showsRows((await listed('&role=taker&type=trade')).length);

    // One row per order of the account; the two large orders took several levels each.
    const orders = new Set(all.map((t) => (t.ask_account_id === index ? t.ask_id : t.bid_id)));
    expect(orders.size).toBeLessThan(all.length);
    const aggregate = panel().getByRole('checkbox', { name: 'Aggregate' });
    await aggregate.check();
    await showsRows(orders.size);
    await shot('portfolio-trade-filters.png', panel().locator('.qp-header'));
    await aggregate.uncheck();
    await pick('role-filter', 'all');
    await pick('trade-type-filter', 'all');
    expect(await role.innerText()).toBe('Role');
    await showsRows(all.length);
  }, 120_000);
});
