// The information pages against the local exchange after a few trades: the statistics tabs, the
// markets page, the risk-parameter and quant pages, competitions and the changelog, each reached from
// the navigation bar and checked against the exchange's own answers; the market-selector shortcut
// from the trade page and from another page; and a statistics service out of reach.
import { mkdirSync } from 'node:fs';
import { resolve } from 'node:path';
import type { Page } from 'playwright-core';
import { afterAll, beforeAll, describe, expect, test } from 'vitest';
import { openTradePage, type TradePage } from './harness/tradePage';

let app: TradePage;
let page: Page;
const SHOTS = resolve(__dirname, '../test-results');

async function shot(name: string, fullPage = true) {
  mkdirSync(SHOTS, { recursive: true });
  await page.waitForTimeout(600); // charts finish their entry animation
  await page.screenshot({ path: resolve(SHOTS, name), fullPage });
}

async function rest<T>(path: string): Promise<T> {
  const r = await fetch(`${app.exchange.origin}${path}`);
  if (!r.ok) throw new Error(`${path}: ${r.status} ${await r.text()}`);
  return (await r.json()) as T;
}

type Metric = { timestamp: number; data: number };
const metricSum = async (kind: string) =>
  (await rest<{ metrics: Metric[] }>(`/api/v1/exchangeMetrics?kind=${kind}&period=all`)).metrics.reduce((s, p) => s + p.data, 0);
const compactUsd = (v: number) =>
  new Intl.NumberFormat('en-US', {
    style: 'currency',
    currency: 'USD',
    minimumFractionDigits: 2,
    maximumFractionDigits: 2,
    notation: 'compact',
    roundingMode: 'floor',
  }).format(v);
const accountIndex = () =>
  page.evaluate(
    () =>
      (window as unknown as { __quorlinStream: { app: { getState(): { accountIndex: number } } } }).__quorlinStream.app.getState()
        .accountIndex,
  );

/** Opens a page from the navigation bar's menus, as a user does. */
async function go(group: 'tools' | 'more', key: string) {
  await page.getByTestId(`navbar-${group}-link`).click();
  await page.getByTestId(`navbar-${key}-link`).click();
}

const text = (testId: string) => page.getByTestId(testId).innerText();
const marketRow = (symbol: string) =>
  page.getByTestId('markets-table').locator('tbody tr', { has: page.getByText(symbol, { exact: true }) });
/** Puts the pointer over the visible middle of an element, for wheel gestures. */
async function pointAt(locator: ReturnType<Page['locator']>) {
  const box = (await locator.boundingBox())!;
  const viewport = page.viewportSize()!;
  const top = Math.max(box.y, 0);
  const bottom = Math.min(box.y + box.height, viewport.height);
  await page.mouse.move(box.x + box.width / 2, (top + bottom) / 2);
}

async function settled(testId: string) {
  await expect.poll(() => text(testId), { timeout: 20_000 }).not.toBe('...');
  return text(testId);
}

beforeAll(async () => {
  app = await openTradePage({ seed: 23 });
  page = app.page;
  await page.setViewportSize({ width: 1440, height: 900 });
  await app.placeMarket('buy', '0.0500');
  await app.placeMarket('buy', '0.0300');
  await app.placeMarket('sell', '0.0200');
  for (let i = 0; i < 100 && (await metricSum('volume')) === 0; i++) await page.waitForTimeout(200);
}, 180_000);

afterAll(async () => {
  await app?.close();
});

describe('statistics page', () => {
  test('exchange tab: totals, cost comparison and charts equal the exchange answers', async () => {
    // The books move on: the cost table is checked against the answer the page itself received.
    const answered = page.waitForResponse((r) => r.url().includes('/api/v1/executeStats'));
    await go('tools', 'stats');
    await page.getByTestId('stats-exchange').waitFor();
    expect(await settled('total-volume-value')).toBe(compactUsd(await metricSum('volume')));
    const revenue = (await Promise.all(['maker_fee', 'taker_fee', 'transfer_fee', 'withdraw_fee'].map(metricSum))).reduce(
      (a, b) => a + b,
      0,
    );
    expect(await text('total-revenue-value')).toBe(compactUsd(revenue));
    expect(await text('total-accounts-value')).toBe(String(await metricSum('account_count')));

    const stats = (await (await answered).json()) as {
      result: { slippage: { exchange: string; market: string; size_usd: number; avg_slippage: number }[] }[];
    };
    const btc100k = stats.result.at(-1)!.slippage.find((e) => e.market === 'BTC' && e.size_usd === 100_000)!;
    const row = page.getByTestId('cost-row-quorlin');
    await row.waitFor();
    expect(await row.getByTestId('cost-bps').innerText()).toBe(btc100k.avg_slippage.toFixed(1));
    await page.getByRole('combobox', { name: 'Size' }).selectOption('$10M');
    const btc10m = stats.result.at(-1)!.slippage.find((e) => e.market === 'BTC' && e.size_usd === 10_000_000)!;
    expect(await row.getByTestId('cost-bps').innerText()).toBe(btc10m.avg_slippage.toFixed(1));

    // Every chart draws: the volume chart has a bar for today's trades, the treemap a tile per market.
    for (const chart of ['chart-tps', 'chart-revenue', 'chart-volume', 'chart-treemap', 'chart-top-oi']) {
      await page.getByTestId(chart).locator('svg').first().waitFor();
    }
    await expect.poll(() => page.getByTestId('chart-volume').locator('svg path').count()).toBeGreaterThan(3);
    await page.getByTestId('chart-volume').getByRole('button', { name: '1W' }).click();
    expect(await page.getByTestId('chart-volume').getByRole('button', { name: '1W' }).getAttribute('aria-pressed')).toBe('true');
    await shot('info-stats-exchange.png');
  });

  test('buybacks tab: no buyback trades on this exchange gives zero totals and the empty table', async () => {
    await page.getByTestId('tab-buybacks').click();
    await page.waitForURL(/tab=buybacks/);
    expect(await settled('bought-qrn-value')).toBe('0.00 QRN');
    expect(await text('buyback-supply-value')).toBe('0.00%');
    await page.getByText('No buyback trades found.').waitFor();
    await shot('info-stats-buybacks.png');
  });

  test('partner tab: the first partner is the account that traded, its totals as the exchange answers', async () => {
    await page.getByTestId('tab-partners').click();
    await page.waitForURL(/tab=partners/);
    const partner = await rest<{ total_trades: number; unique_clients: number; total_volume: string }>(
      '/api/v1/partnerStats?account_index=100',
    );
    expect(await accountIndex()).toBe(100);
    expect(partner.total_trades).toBeGreaterThanOrEqual(3);
    expect(await settled('partner-trades-value')).toBe(partner.total_trades.toLocaleString('en-US'));
    expect(await text('partner-volume-value')).toBe(compactUsd(Number(partner.total_volume)));
    await page.getByRole('button', { name: 'All Partners' }).click();
    expect(await settled('partner-clients-value')).toBe(String(partner.unique_clients));
    await shot('info-stats-partners.png');
  });
});

describe('markets, risk and quant pages', () => {
  test('markets: rows for the listed markets, sorting by a column, and a market that is not listed', async () => {
    await go('tools', 'markets');
    const table = page.getByTestId('markets-table');
    await marketRow('ETH').waitFor({ timeout: 20_000 });
    for (const symbol of ['BTC', 'SOL', 'ETH/USDC', 'QRN/USDC']) await marketRow(symbol).waitFor();
    // No token here is listed as new or reports earnings: the Recents card says so and the earnings chip is not offered.
    expect(await text('recents')).toBe('Recents\n\nNo new markets listed');
    expect(await text('top-oi')).toContain('Top Open Interest · 24h');
    expect(await page.getByTestId('upcoming-earnings').count()).toBe(0);
    await table.getByRole('button', { name: 'Volume' }).click();
    // The table takes changes in at most every 500 ms.
    await expect.poll(() => table.locator('th[aria-sort]').innerText()).toContain('Volume');
    expect(await table.locator('th[aria-sort]').getAttribute('aria-sort')).toBe('descending');
    await shot('info-markets.png');
    await page.getByRole('textbox', { name: 'Search' }).fill('zzzq');
    const request = page.getByTestId('request-market');
    await request.getByRole('button', { name: 'Request ZZZQ' }).click();
    await request.getByRole('button', { name: 'Requested ZZZQ' }).waitFor();
    expect(await request.getByRole('button', { name: 'Requested ZZZQ' }).isDisabled()).toBe(true);
    await page.getByRole('textbox', { name: 'Search' }).fill('');
    await marketRow('ETH').waitFor();
  });

  test('markets: the table scrolls inside the page and fades while rows lie below; the chips row scrolls sideways with the wheel', async ({
    onTestFinished,
  }) => {
    onTestFinished(() => page.setViewportSize({ width: 1440, height: 900 }));
    const table = page.getByTestId('markets-table');
    const scroller = table.locator('.q-vt');
    // A short window leaves room for fewer rows than the exchange lists.
    await page.setViewportSize({ width: 1440, height: 600 });
    await expect.poll(() => table.getAttribute('data-more-below')).toBe('true');
    await expect.poll(() => table.getAttribute('class')).toContain('q-fade-bottom');
    await scroller.scrollIntoViewIfNeeded();
    await shot('info-markets-fade.png', false);
    await pointAt(scroller);
    await expect
      .poll(
        async () => {
          await page.mouse.wheel(0, 400);
          return table.getAttribute('data-more-below');
        },
        { timeout: 10_000 },
      )
      .toBe('false');
    expect(await table.getAttribute('class')).not.toContain('q-fade-bottom');
    // The last row now sits inside the scroller's window.
    const lastRow = (await table.locator('tbody tr[data-index]').last().boundingBox())!;
    const view = (await scroller.boundingBox())!;
    expect(lastRow.y + lastRow.height).toBeLessThanOrEqual(view.y + view.height + 1);

    // On a phone the price column carries the day's change, a fixed gradient marks more rows below,
    // and the category chips take a plain wheel as a sideways scroll.
    await page.setViewportSize({ width: 390, height: 600 });
    await table.getByRole('button', { name: 'Last Price / 24h' }).waitFor();
    // Back at the top of the table, the gradient shows.
    const gradient = page.getByTestId('markets-bottom-gradient');
    await scroller.scrollIntoViewIfNeeded();
    await pointAt(scroller);
    await expect
      .poll(
        async () => {
          await page.mouse.wheel(0, -400);
          return gradient.count();
        },
        { timeout: 10_000 },
      )
      .toBe(1);
    const chips = page.getByTestId('category-chips');
    expect(await chips.evaluate((el) => el.scrollWidth > el.clientWidth)).toBe(true);
    await chips.scrollIntoViewIfNeeded();
    await pointAt(chips);
    const pageScroll = await page.evaluate(() => document.scrollingElement!.scrollTop);
    await expect
      .poll(
        async () => {
          await page.mouse.wheel(0, 120);
          return chips.evaluate((el) => el.scrollLeft);
        },
        { timeout: 10_000 },
      )
      .toBeGreaterThan(0);
    expect(await page.evaluate(() => document.scrollingElement!.scrollTop)).toBe(pageScroll);
    await scroller.scrollIntoViewIfNeeded();
    await shot('info-markets-phone.png', false);
    await pointAt(scroller);
    await expect
      .poll(
        async () => {
          await page.mouse.wheel(0, 400);
          return gradient.count();
        },
        { timeout: 10_000 },
      )
      .toBe(0);
  });

  test("open interest: the markets page, the trade page's information bar and the market selector show both sides of the exchange's one-sided US-dollar figure", async () => {
    await go('tools', 'markets');
    const eth = (await rest<{ order_book_details: { open_interest: number }[] }>('/api/v1/orderBookDetails?market_id=0'))
      .order_book_details[0];
    const shown = compactUsd(2 * eth.open_interest);
    await expect.poll(() => marketRow('ETH').locator('td[data-testid$="-cell-openInterest"]').innerText(), { timeout: 20_000 }).toBe(shown);
    // A row opens its market on the trade page.
    await marketRow('ETH').click();
    await page.waitForURL(/\/trade\/ETH/);
    await expect.poll(() => page.locator('[data-info-key="openInterest"] .qt-info-value').innerText(), { timeout: 20_000 }).toBe(shown);
    mkdirSync(SHOTS, { recursive: true });
    await page.getByTestId('market-info-bar').screenshot({ path: resolve(SHOTS, 'trade-info-bar-open-interest.png') });
    await page.getByTestId('market-selector-trigger').click();
    const row = page.locator('[data-testid="market-row"][data-symbol="ETH"]');
    expect(await row.locator('[data-col="openInterest"]').innerText()).toBe(shown);
    await page.keyboard.press('Escape');
    await expect.poll(() => page.getByTestId('market-selector').count()).toBe(0);
    // The phone's market header shows the same figure among its statistics.
    await page.setViewportSize({ width: 390, height: 844 });
    try {
      await page.locator('.qt-mobile-price').click();
      const stat = page.getByTestId('mobile-stats').locator('.qt-stat', { hasText: 'Open Interest' });
      await expect.poll(() => stat.innerText(), { timeout: 10_000 }).toBe(`Open Interest\n${shown}`);
      await shot('trade-phone-open-interest.png', false);
    } finally {
      await page.setViewportSize({ width: 1440, height: 900 });
    }
  });

  test('risk parameters: margin and funding bounds as the exchange configures them', async () => {
    await go('tools', 'funding-market-risk-parameters');
    const row = page.getByTestId('risk-row-ETH');
    await row.waitFor({ timeout: 20_000 });
    const details = await rest<{
      order_book_details: { symbol: string; funding_clamp_big: string; maintenance_margin_fraction: number }[];
    }>('/api/v1/orderBookDetails');
    const eth = details.order_book_details.find((d) => d.symbol === 'ETH')!;
    expect(await row.locator('[data-col="max"]').innerText()).toBe(`${(Number(eth.funding_clamp_big) / 8).toFixed(4)}%`);
    expect(await row.locator('[data-col="min"]').innerText()).toBe(`${(-Number(eth.funding_clamp_big) / 8).toFixed(4)}%`);
    expect(await row.locator('[data-col="mm"]').innerText()).toBe(`${eth.maintenance_margin_fraction / 100}%`);
    await shot('info-risk-parameters.png');
    // The chosen column is kept: leaving the page and coming back finds the table sorted the same way.
    const sortedHeader = () => page.getByTestId('risk-table').locator('th[aria-sort]').innerText();
    expect(await sortedHeader()).toContain('Open Interest Cap');
    await page.getByTestId('risk-table').getByRole('button', { name: 'Mark Price' }).click();
    await expect.poll(sortedHeader).toContain('Mark Price');
    await go('tools', 'markets');
    await page.getByTestId('markets-page').waitFor();
    await go('tools', 'funding-market-risk-parameters');
    await page.getByTestId('risk-row-ETH').waitFor({ timeout: 20_000 });
    expect(await sortedHeader()).toContain('Mark Price');
    expect(await page.getByTestId('risk-table').locator('th[aria-sort]').getAttribute('aria-sort')).toBe('descending');
  });

  test('quant: the funding comparison in the chosen unit, then the risk cards', async () => {
    await go('tools', 'quant');
    const row = page.getByTestId('funding-row-ETH');
    await row.waitFor({ timeout: 20_000 });
    const rates = await rest<{ funding_rates: { market_id: number; exchange: string; rate: number }[] }>('/api/v1/funding-rates');
    const eth = rates.funding_rates.find((r) => r.market_id === 0 && r.exchange === 'quorlin')!;
    const hourly = (eth.rate * 100) / 8;
    const shown = (v: number) =>
      `${(Math.round(v * 10_000) / 10_000 || 0).toLocaleString('en-US', { minimumFractionDigits: 4, maximumFractionDigits: 4 })}%`;
    expect(await row.locator('[data-col="quorlin"]').innerText()).toBe(shown(hourly * 8));
    expect(await row.locator('[data-col="binance"]').innerText()).toBe('-');
    await page.getByRole('tab', { name: 'Day' }).click();
    await page.waitForURL(/time=day/);
    expect(await row.locator('[data-col="quorlin"]').innerText()).toBe(shown(hourly * 24));
    await shot('info-quant-funding.png');
    // On a phone each market is a card with every rate under its exchange.
    await page.setViewportSize({ width: 390, height: 844 });
    const card = page.getByTestId('funding-cards').locator('.qa-card', { has: page.getByText('ETH', { exact: true }) });
    await card.waitFor({ timeout: 10_000 });
    expect((await card.innerText()).replace(/\s+/g, ' ')).toContain(`Quorlin ${shown(hourly * 24)}`);
    await shot('info-quant-funding-phone.png', false);
    await page.setViewportSize({ width: 1440, height: 900 });
    await row.waitFor();
    await page.getByTestId('tab-risk').click();
    await page.getByTestId('value_at_risk').waitFor();
    await shot('info-quant-risk.png');
    // On a phone the cards pair each figure with its counterpart.
    const cardOrder = () =>
      page.locator('[data-testid="quant-page"] .qi-card').evaluateAll((cards) => cards.map((c) => c.getAttribute('data-testid')));
    await page.setViewportSize({ width: 390, height: 844 });
    await expect
      .poll(cardOrder)
      .toEqual([
        'value_at_risk',
        'probability_of_liquidation',
        'net_position',
        'net_beta',
        'total_long_position',
        'total_short_position',
        'total_long_beta',
        'total_short_beta',
      ]);
    await shot('info-quant-risk-phone.png');
    await page.setViewportSize({ width: 1440, height: 900 });
    await expect.poll(async () => (await cardOrder())[1]).toBe('net_position');
  });
});

describe('competitions and changelog', () => {
  test('the list holds twelve competitions; the commodity leaderboard ranks the traders as the exchange does', async () => {
    await go('more', 'competitions');
    const table = page.getByTestId('competitions-table');
    await table.waitFor();
    expect(await table.locator('tbody tr').count()).toBe(12);
    await shot('info-competitions.png');
    // On a phone the list turns into cards without the descriptions.
    await page.setViewportSize({ width: 390, height: 844 });
    const cards = page.getByTestId('competitions-cards').locator('.qa-card');
    await expect.poll(() => cards.count()).toBe(12);
    expect(await cards.first().innerText()).not.toMatch(/Description/);
    await shot('info-competitions-phone.png', false);
    await page.setViewportSize({ width: 1440, height: 900 });
    await table.waitFor();
    await table.getByTestId('competition-commodity').click();
    await page.waitForURL(/\/competitions\/commodity$/);
    const address = await page.evaluate(
      () =>
        (window as unknown as { __quorlinStream: { app: { getState(): { l1Address: string } } } }).__quorlinStream.app.getState().l1Address,
    );
    const board = await rest<{ entries: { l1_address: string; entry: number; metadata: string }[] }>(
      `/api/v1/leaderboard?type=competition&competition_id=14_commodities&l1_address=${address}`,
    );
    const mine = board.entries.find((e) => e.l1_address.toLowerCase() === address.toLowerCase())!;
    expect(mine).toBeDefined();
    await expect.poll(() => text('your-rank'), { timeout: 15_000 }).toBe(`Rank: #${mine.entry}`);
    const volume = Number(JSON.parse(mine.metadata).volume);
    const cell = page.getByTestId(`leaderboard-row-${mine.entry}`).locator('[data-col="volume"]');
    expect(await cell.innerText()).toBe(
      new Intl.NumberFormat('en-US', {
        style: 'currency',
        currency: 'USD',
        minimumFractionDigits: 2,
        maximumFractionDigits: 2,
        roundingMode: 'floor',
      }).format(volume),
    );
    await shot('info-competition-commodity.png');
  });

  // This exchange awards no points, so the board shows "-" and offers no share card.
  test('the points board: no points means "-" and no share button; the referral points open their dialog', async () => {
    await page.evaluate(() => {
      history.pushState({}, '', '/competitions/all');
      dispatchEvent(new PopStateEvent('popstate'));
    });
    const total = page.getByTestId('points-total-value');
    await total.waitFor({ timeout: 20_000 });
    expect(await total.innerText()).toBe('-');
    expect(await page.getByTestId('points-share-button').count()).toBe(0);
    await page.getByTestId('referral-points-button').click();
    await page.getByTestId('referral-points-modal').waitFor();
    await shot('info-points-board.png', false);
    await page.keyboard.press('Escape');
    await page.getByTestId('referral-points-modal').waitFor({ state: 'hidden' });
  });

  test('on a phone the points board offers the airdrop dialog, loaded on demand, showing the allocations the exchange holds for the wallet', async ({
    onTestFinished,
  }) => {
    onTestFinished(() => page.setViewportSize({ width: 1440, height: 900 }));
    const loaded: string[] = [];
    const onRequest = (r: { url(): string }) => loaded.push(r.url());
    page.on('request', onRequest);
    await page.setViewportSize({ width: 390, height: 844 });
    const button = page.getByTestId('airdrop-button');
    await button.waitFor({ timeout: 10_000 });
    expect(loaded.filter((u) => /AirdropModal/.test(u))).toEqual([]);
    const address = await page.evaluate(
      () =>
        (window as unknown as { __quorlinStream: { app: { getState(): { l1Address: string } } } }).__quorlinStream.app.getState().l1Address,
    );
    // What the exchange holds for this wallet: two allocations, one to another of its addresses.
    const other = '0x2B5AD5c4795c026514f8317c7a215E218DcCD6cF';
    const set = await fetch(`${app.exchange.control}/airdrop/allocations?l1_address=${address}`, {
      method: 'POST',
      body: JSON.stringify([
        { l1_address: address, allocation: '12500.5' },
        { l1_address: other, allocation: 300 },
      ]),
    });
    expect(set.ok, await set.text()).toBe(true);
    await button.click();
    const dialog = page.getByTestId('airdrop-modal');
    const table = dialog.getByTestId('airdrop-allocations');
    await table.waitFor({ timeout: 15_000 });
    const rows = await table.locator('tbody tr').allInnerTexts();
    expect(
      rows.map((r) =>
        r
          .split(/\t|\n/)
          .map((c) => c.trim())
          .filter(Boolean),
      ),
    ).toEqual([
      [`${address.slice(0, 6)}...${address.slice(-4)}`, '12,500.5'],
      [`${other.slice(0, 6)}...${other.slice(-4)}`, '300'],
    ]);
    expect(await dialog.getByTestId('airdrop-wallet').innerText()).toBe(`Wallet: ${address.slice(0, 6)}...${address.slice(-4)}`);
    expect(loaded.some((u) => /AirdropModal/.test(u) && u.endsWith('.js'))).toBe(true);
    page.off('request', onRequest);
    await shot('info-airdrop-phone.png', false);
    await dialog.getByTestId('modal-close-button').click();
    await dialog.waitFor({ state: 'detached' });
    await page.setViewportSize({ width: 1440, height: 900 });
  });

  test('the changelog lists the releases newest first, and the footer links its version', async () => {
    await go('more', 'changelog');
    const list = page.getByTestId('changelog-page');
    await list.getByText('v5.0.18').waitFor();
    expect(await list.locator('section').count()).toBe(204);
    expect(await list.locator('section').first().innerText()).toContain('6/8/2026');
    await shot('info-changelog.png', false);
  });
});

describe('market-selector shortcut', () => {
  test('Ctrl+K opens the selector on the trade page and on another page', async () => {
    await page.getByTestId('navbar-trade-link').click();
    await page.getByTestId('order-panel').waitFor();
    expect(await page.getByTestId('version-text').textContent()).toBe('v5.0.18');
    await page.keyboard.press('Control+k');
    await page.getByTestId('market-selector').waitFor();
    await page.keyboard.press('Escape');
    await page.getByTestId('market-selector').waitFor({ state: 'detached' });

    await go('tools', 'markets');
    await page.getByTestId('markets-page').waitFor();
    await page.keyboard.press('Control+k');
    const selector = page.getByTestId('market-selector');
    await selector.waitFor();
    await shot('info-hotkey-selector.png');
    await selector.getByText('SOL', { exact: true }).first().click();
    await page.waitForURL(/\/trade\/SOL/);
  });
});

describe('a statistics service out of reach', () => {
  test('the cost comparison reads "Unavailable" while the rest of the page still shows', async () => {
    await page.route('**/api/v1/executeStats**', (route) => route.abort('connectionrefused'));
    await page.goto(`${new URL(page.url()).origin}/stats`);
    await page.getByTestId('cost-comparison-unavailable').waitFor({ timeout: 20_000 });
    expect(await text('cost-comparison-unavailable')).toBe('Unavailable');
    expect(await settled('total-volume-value')).toBe(compactUsd(await metricSum('volume')));
    await page.getByTestId('cost-comparison').screenshot({ path: resolve(SHOTS, 'info-stats-unavailable.png') });
    await page.unroute('**/api/v1/executeStats**');
    // The partner figures come from the same service.
    await page.route('**/api/v1/partnerStats**', (route) => route.abort('connectionrefused'));
    await page.getByTestId('tab-partners').click();
    expect(await settled('partner-trades-value')).toBe('Unavailable');
    await page.unroute('**/api/v1/partnerStats**');
  });
});

describe('buyback activity from the explorer', () => {
  // This exchange never buys back; the explorer's answers for the buyback account are scripted here:
  // 450 trades four minutes apart, so the first four pages reach past a day and the rest waits for a scroll.
  const TRADES = 450;
  let now = 0;
  const hashOf = (i: number) => `0x${'b'.repeat(60)}${i.toString(16).padStart(4, '0')}`;
  const log = (i: number) => ({
    hash: hashOf(i),
    time: now - i * 240_000,
    pubdata_type: 'Trade',
    tx_type: 'InternalTrade',
    status: 'executed',
    pubdata: { trade_pubdata: { market_index: 2049, price: '2.5', size: '10' } },
  });

  test('the table holds a window of the rows, the day figure covers the last 24 hours, and its end fetches the next page', async () => {
    const offsets: number[] = [];
    now = Date.now();
    await page.route('**/accounts/0/logs?**', (route) => {
      const url = new URL(route.request().url());
      const offset = Number(url.searchParams.get('offset'));
      const limit = Number(url.searchParams.get('limit'));
      offsets.push(offset);
      const logs = Array.from({ length: Math.max(0, Math.min(limit, TRADES - offset)) }, (_, k) => log(offset + k));
      return route.fulfill({ status: 200, contentType: 'application/json', body: JSON.stringify(logs) });
    });
    await page.goto(`${new URL(page.url()).origin}/stats?tab=buybacks`);
    const table = page.getByTestId('buyback-table');
    await table.locator('tbody tr[data-index]').first().waitFor({ timeout: 20_000 });
    expect(offsets.sort((a, b) => a - b)).toEqual([0, 100, 200, 300]);
    // 360 trades fall inside the last day, 10 QRN each.
    expect(await page.getByTestId('buybacks-24h').innerText()).toBe('3.60K QRN');
    const rendered = await table.locator('tbody tr[data-index]').count();
    expect(rendered).toBeGreaterThan(5);
    expect(rendered).toBeLessThan(60);
    const first = table.locator('tbody tr[data-index="0"] a');
    expect(await first.getAttribute('href')).toBe(`/explorer/logs/${hashOf(0)}`);
    expect(await first.innerText()).toBe(`${hashOf(0).slice(0, 6)}...${hashOf(0).slice(-4)}`);
    await shot('info-stats-buybacks-activity.png');

    await table.scrollIntoViewIfNeeded();
    await pointAt(table);
    const lastHash = `${hashOf(TRADES - 1).slice(0, 6)}...${hashOf(TRADES - 1).slice(-4)}`;
    await expect
      .poll(
        async () => {
          await page.mouse.wheel(0, 4_000);
          return table.getByText(lastHash, { exact: true }).count();
        },
        { timeout: 30_000 },
      )
      .toBe(1);
    expect(offsets).toContain(400);
    expect(await table.locator('tbody tr[data-index]').count()).toBeLessThan(60);
    await page.unroute('**/accounts/0/logs?**');
  });
});
