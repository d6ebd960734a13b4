// The explorer's account, log and block pages against the local exchange, after a trading
// session driven through the trade screen's own controls: a resting order, a market order
// that opens a position, and a leverage change, whose public data the log page reads.
import { mkdirSync } from 'node:fs';
import { join, resolve } from 'node:path';
import type { Page } from 'playwright-core';
import { afterAll, beforeAll, describe, expect, test } from 'vitest';
import { openTradePage, type TradePage } from './harness/tradePage';

const SHOTS = resolve(__dirname, '../test-results');
let app: TradePage | undefined;
let page: Page;
let origin: string;
let account = 0;

interface Log {
  hash: string;
  tx_type: string;
  pubdata_type: string;
  pubdata: Record<string, Record<string, unknown>>;
  block_number: number;
  batch_number: number;
}
interface Block {
  logs: Log[];
  markets: { market_index: number }[];
}

async function explorer<T>(path: string): Promise<T> {
  const r = await fetch(`${app!.exchange.origin}/explorer/api${path}`);
  if (!r.ok) throw new Error(`${path}: ${r.status} ${await r.text()}`);
  return (await r.json()) as T;
}
async function shot(name: string) {
  mkdirSync(SHOTS, { recursive: true });
  await page.waitForTimeout(600); // tables redraw at most twice a second
  await page.screenshot({ path: join(SHOTS, name), fullPage: true });
}
const rowsOf = (testId: string) => page.getByTestId(testId).locator('tbody tr');

beforeAll(async () => {
  app = await openTradePage({ seed: 17 });
  page = app.page;
  origin = new URL(page.url()).origin;
  account = await page.evaluate(
    () =>
      (window as unknown as { __quorlinStream: { app: { getState(): { accountIndex: number } } } }).__quorlinStream.app.getState()
        .accountIndex,
  );
}, 120_000);
afterAll(async () => {
  await app?.close();
});

describe('explorer pages', () => {
  let leverage: Log;

  test('the account page shows the position and every log, and its kind filter narrows them', async () => {
    await app!.placeLimit('buy', '1000', '0.1');
    await expect.poll(async () => (await app!.activeOrders()).length, { timeout: 20_000 }).toBe(1);
    await app!.placeMarket('buy', '0.1');
    await expect.poll(() => app!.position(), { timeout: 20_000 }).toBeGreaterThan(0);
    await page.getByTestId('leverage-button').first().click();
    await page.locator('input[data-testid="leverage-input"], [data-testid="leverage-input"] input').first().fill('3');
    await page.getByTestId('leverage-confirm').click();
    await expect
      .poll(
        async () => (await explorer<Log[]>(`/accounts/${account}/logs?limit=20&offset=0`)).some((l) => l.tx_type === 'L2UpdateLeverage'),
        { timeout: 20_000 },
      )
      .toBe(true);

    const logs = await explorer<Log[]>(`/accounts/${account}/logs?limit=20&offset=0`);
    leverage = await explorer<Log>(`/logs/${logs.find((l) => l.tx_type === 'L2UpdateLeverage')!.hash}`);
    await page.goto(`${origin}/explorer/accounts/${account}`);
    await page.getByTestId('explorer-account').waitFor({ timeout: 15_000 });
    await expect.poll(() => page.getByTestId('account-kind').textContent(), { timeout: 10_000 }).toBe('main account');
    await expect.poll(() => rowsOf('account-positions').first().textContent(), { timeout: 10_000 }).toMatch(/^ETHLONG0\.1/);
    // A new account is switched to unified margin at creation, and still lists a USDC row per route:
    // each names its route, or USDC would read twice.
    await expect.poll(() => page.getByTestId('account-assets').textContent(), { timeout: 10_000 }).toContain('USDC / Perps');
    expect(await page.getByTestId('account-assets').textContent()).toContain('USDC / Spot');
    // The account has no sub-account yet, and its box says so.
    await expect.poll(() => page.getByTestId('account-sub-accounts-empty').textContent(), { timeout: 10_000 }).toBe('No Sub-Accounts');
    await expect.poll(() => rowsOf('account-logs').count(), { timeout: 10_000 }).toBe(logs.length);
    // The market order traded: its log is a trade.
    expect(await page.getByTestId('account-logs').getByTestId('account-log-type').allTextContents()).toContain('Trade');
    await shot('explorer-account.png');

    // Select All turns every kind off (and still lists everything); then one kind alone.
    await page.getByRole('button', { name: 'Filter by Pubdata Type' }).click();
    await page.getByRole('option', { name: 'Select All' }).click();
    await page.getByRole('option', { name: 'L2 Update Leverage' }).click();
    await expect
      .poll(() => page.getByTestId('account-logs').getByTestId('account-log-type').allTextContents(), { timeout: 10_000 })
      .toEqual(['L2 Update Leverage']);
    await page.getByRole('button', { name: 'Filter by Pubdata Type' }).click();
    await page.getByTestId('account-logs').locator('tbody tr').first().click();
    await page.waitForURL(`${origin}/explorer/logs/${leverage.hash}`, { timeout: 10_000 });
  }, 120_000);

  test('the log page reads the public data the exchange published', async () => {
    await page.getByTestId('explorer-log').waitFor({ timeout: 15_000 });
    const published = leverage.pubdata.l2_update_leverage_pubdata;
    expect(published).toMatchObject({ account_index: account, market_index: 0, initial_margin_fraction: 3333 });
    expect(await page.getByTestId('log-type').textContent()).toBe('L2 Update Leverage');
    const fields = page.getByTestId('log-fields');
    expect(await fields.getByTestId('log-field-market_index').textContent()).toBe('ETH');
    expect(await fields.getByTestId('log-field-initial_margin_fraction').textContent()).toBe(String(published.initial_margin_fraction));
    expect(await fields.getByTestId('log-field-margin_mode').textContent()).toBe(String(published.margin_mode));
    // Rows in their order: the account, then the market, then the rest.
    expect(await fields.locator('[data-testid^="log-field-"]').evaluateAll((els) => els.map((e) => e.getAttribute('data-testid')))).toEqual(
      ['log-field-account_index', 'log-field-market_index', 'log-field-initial_margin_fraction', 'log-field-margin_mode'],
    );
    await shot('explorer-log.png');
    await fields.getByText('Account Index').click();
    await page.waitForURL(`${origin}/explorer/accounts/${account}`, { timeout: 10_000 });
  });

  test("a trade's log shows its size and price in the market's own decimals", async () => {
    const logs = await explorer<Log[]>(`/accounts/${account}/logs?limit=20&offset=0`);
    const trade = await explorer<Log>(`/logs/${logs.find((l) => l.pubdata_type === 'Trade')!.hash}`);
    const raw = trade.pubdata.trade_pubdata as { size: number; price: number; market_index: number };
    const r = await fetch(`${app!.exchange.origin}/api/v1/orderBookDetails?market_id=${raw.market_index}`);
    const [market] = ((await r.json()) as { order_book_details: { symbol: string; size_decimals: number; price_decimals: number }[] })
      .order_book_details;
    const size = raw.size / 10 ** market.size_decimals;
    const price = raw.price / 10 ** market.price_decimals;
    // One fill of the 0.1 bought above (it may take several resting asks), not 1,000 times that.
    expect(size).toBeGreaterThan(0);
    expect(size).toBeLessThanOrEqual(0.1 + 1e-9);
    await page.goto(`${origin}/explorer/logs/${trade.hash}`);
    const fields = page.getByTestId('log-fields');
    await fields.waitFor({ timeout: 15_000 });
    expect(await fields.getByTestId('log-field-size').textContent()).toBe(
      `${size.toLocaleString('en-US', { maximumFractionDigits: market.size_decimals })} ${market.symbol}`,
    );
    const fixed = { minimumFractionDigits: market.price_decimals, maximumFractionDigits: market.price_decimals };
    expect(await fields.getByTestId('log-field-price').textContent()).toBe(price.toLocaleString('en-US', fixed));
    await shot('explorer-log-trade.png');
  });

  test('values the explorer service should not send: a log without a text hash, unreadable logs, dot segments', async () => {
    // The exchange's own answers, with bad entries put in on their way to the page.
    const real = await explorer<Log[]>(`/accounts/${account}/logs?limit=20&offset=0`);
    const bad = [{ ...real[0], hash: 12345 }, 'not a log', { ...real[0], hash: '0xdead', pubdata: 'text' }];
    const accountLogs = `**/explorer/api/accounts/${account}/logs*`;
    await page.route(accountLogs, async (route) => {
      const answer = await route.fetch();
      await route.fulfill({ response: answer, json: [...((await answer.json()) as unknown[]), ...bad] });
    });
    const forged = `0x${'fe'.repeat(32)}`;
    const forgedLog = `**/explorer/api/logs/${forged}`;
    await page.route(forgedLog, (route) =>
      route.fulfill({
        json: {
          hash: forged,
          batch_number: '..',
          block_number: '..',
          pubdata_type: 'L2Transfer',
          status: 'executed',
          time: Date.now(),
          pubdata: { l2_transfer_pubdata: { from_account_index: '../../trade', to_account_index: '..', usdc_amount: 1 } },
        },
      }),
    );
    try {
      await page.goto(`${origin}/explorer/accounts/${account}`);
      // Every real log, plus the one whose hash is a number as a row of "-"; the unreadable ones left out.
      await expect.poll(() => rowsOf('account-logs').count(), { timeout: 15_000 }).toBe(real.length + 1);
      const hashes = await page.getByTestId('account-logs').getByTestId('account-log-hash').allTextContents();
      expect(hashes.filter((h) => h === '-')).toHaveLength(1);
      await rowsOf('account-logs').nth(real.length).click();
      expect(new URL(page.url()).pathname).toBe(`/explorer/accounts/${account}`);

      await page.goto(`${origin}/explorer/logs/${forged}`);
      const fields = page.getByTestId('log-fields');
      await fields.waitFor({ timeout: 15_000 });
      // ".." links nowhere: the Block card and the To card leave the page where it is.
      await page.getByText('Block', { exact: true }).last().click();
      await fields.getByText('To', { exact: true }).click();
      expect(new URL(page.url()).pathname).toBe(`/explorer/logs/${forged}`);
      // "../../trade" is one account key, looked up as such, and the page stays in the explorer.
      await fields.getByText('From', { exact: true }).click();
      await page.waitForURL((u) => u.pathname === '/explorer/accounts/..%2F..%2Ftrade', { timeout: 10_000 });
      await page.getByTestId('explorer-not-found').waitFor({ timeout: 15_000 });
    } finally {
      await page.unroute(accountLogs);
      await page.unroute(forgedLog);
    }
  });

  test("the block page lists the block's logs and markets, and one market at that block", async () => {
    const block = await explorer<Block>(`/blocks/${leverage.block_number}`);
    await page.goto(`${origin}/explorer/blocks/${leverage.block_number}`);
    await page.getByTestId('explorer-block').waitFor({ timeout: 20_000 });
    expect(await page.locator('h1').textContent()).toBe(`Block #${leverage.block_number}`);
    expect(await page.getByTestId('block-log-count').textContent()).toBe(String(block.logs.length));
    await expect.poll(() => rowsOf('block-logs').count(), { timeout: 10_000 }).toBe(block.logs.length);
    await expect.poll(() => rowsOf('markets-table').count(), { timeout: 10_000 }).toBeGreaterThan(1);
    await shot('explorer-block.png');

    await page.getByTestId('markets-table').getByText('ETH', { exact: true }).first().click();
    await page.waitForURL(`${origin}/explorer/blocks/${leverage.block_number}/ETH`, { timeout: 10_000 });
    await page.getByTestId('explorer-block-market').waitFor({ timeout: 10_000 });
    const marketLogs = await explorer<Log[]>('/markets/ETH/logs');
    await expect.poll(() => rowsOf('market-logs').count(), { timeout: 10_000 }).toBe(marketLogs.length);
    await shot('explorer-block-market.png');
  });

  test('a block far past the head, or before the chain began, is not found; one just past it is still indexing', async () => {
    const head = (await explorer<{ block_height: number }[]>('/blocks'))[0].block_height;
    await page.goto(`${origin}/explorer/blocks/${head + 500}`);
    await expect
      .poll(
        () =>
          page
            .getByTestId('block-status')
            .textContent()
            .catch(() => null),
        { timeout: 20_000 },
      )
      .toBe('Indexing');
    await shot('explorer-block-indexing.png');
    await page.goto(`${origin}/explorer/blocks/${head + 5_000}`);
    await page.getByTestId('explorer-not-found').waitFor({ timeout: 20_000 });
    // The local chain starts far above block 1, which therefore never existed.
    await page.goto(`${origin}/explorer/blocks/1`);
    await page.getByTestId('explorer-not-found').waitFor({ timeout: 20_000 });
  });
});

describe('explorer home and mobile cards', () => {
  const hint = () => page.locator('div.fixed.bottom-0.bg-gradient-to-b');
  const opacity = () => hint().evaluate((e) => getComputedStyle(e).opacity);

  test('desktop: a gradient marks the page below the fold and goes once its end is in sight', async () => {
    await page.setViewportSize({ width: 1280, height: 720 });
    await page.goto(`${origin}/explorer`);
    await page.getByTestId('explorer-home').waitFor({ timeout: 15_000 });
    await expect.poll(() => rowsOf('blocks-table').count(), { timeout: 15_000 }).toBeGreaterThan(0);
    await expect.poll(opacity, { timeout: 5_000 }).toBe('1');
    mkdirSync(SHOTS, { recursive: true });
    await page.waitForTimeout(600);
    await page.screenshot({ path: join(SHOTS, 'explorer-home-scroll-hint.png') }); // the view, where the overlay sits
    await page.getByTestId('explorer-home').locator(':scope > div.h-px').scrollIntoViewIfNeeded();
    await expect.poll(opacity, { timeout: 5_000 }).toBe('0');
  });

  test('mobile: block cards label every line, a rendered header included', async () => {
    await page.setViewportSize({ width: 390, height: 844 });
    try {
      await page.goto(`${origin}/explorer`);
      const cards = page.getByTestId('blocks-table').getByTestId('explorer-mobile-cards');
      await cards.locator('button').first().waitFor({ timeout: 15_000 });
      const first = await cards.locator('button').first().innerText();
      for (const label of ['Block', 'Timestamp', 'Tx Count', 'Batch Status']) expect(first).toContain(label);
      // No gradient on phones.
      expect(await hint().count()).toBe(0);
      await shot('explorer-home-mobile.png');
    } finally {
      await page.setViewportSize({ width: 1280, height: 720 });
    }
  });

  test("mobile: the account page's sub-accounts fetch their next page when the last card shows", async () => {
    await page.goto(`${origin}/trade/ETH`);
    for (const name of ['Alpha', 'Beta']) {
      await app!.setStore({ showCreateSubAccount: true });
      const create = page.getByTestId('create-sub-account-modal');
      await create.getByRole('textbox').fill(name);
      // Toasts already up are marked, so the outcome read below is this creation's own even
      // when the previous one's toast times out meanwhile.
      await page.evaluate(() => document.querySelectorAll<HTMLElement>('[data-sonner-toast]').forEach((e) => (e.dataset.seen = '1')));
      await create.getByTestId('create-sub-account-submit').click();
      await create.waitFor({ state: 'detached', timeout: 30_000 });
      // The modal closes on a refusal too: the outcome the trader reads is the toast, and a
      // refusal's own text is what the failure should name.
      const fresh = page.locator('[data-sonner-toast]:not([data-seen])');
      await expect
        .poll(
          async () => ((await fresh.getByText('Sub-account created successfully').count()) > 0 ? 'created' : await fresh.allInnerTexts()),
          { timeout: 30_000 },
        )
        .toBe('created');
    }
    const address = await page.evaluate(
      () =>
        (window as unknown as { __quorlinStream: { app: { getState(): { l1Address: string } } } }).__quorlinStream.app.getState().l1Address,
    );
    const listed = async () => {
      const r = await fetch(`${app!.exchange.origin}/api/v1/account?by=l1_address&value=${address}`);
      return ((await r.json()) as { accounts: { index: number; account_type: number }[] }).accounts
        .filter((a) => a.account_type === 1)
        .map((a) => a.index);
    };
    await expect.poll(async () => (await listed()).length, { timeout: 20_000 }).toBe(2);
    const [alpha, beta] = await listed();

    // The exchange answers every account at once: hand its answer out in two pages, the second
    // only for the cursor the first one names.
    let secondPageAsked = false;
    const subAccountList = (url: URL) => url.pathname === '/api/v1/account' && url.searchParams.get('active_only') === 'true';
    await page.route(subAccountList, async (route) => {
      const cursor = new URL(route.request().url()).searchParams.get('cursor');
      const body = (await (await route.fetch()).json()) as { accounts: { index: number }[] };
      if (cursor === 'page-2') secondPageAsked = true;
      const accounts = body.accounts.filter((a) => (cursor === 'page-2' ? a.index === beta : a.index !== beta));
      await route.fulfill({ json: { ...body, accounts, next_cursor: cursor === 'page-2' ? '' : 'page-2' } });
    });
    await page.setViewportSize({ width: 390, height: 844 });
    try {
      await page.goto(`${origin}/explorer/accounts/${account}`);
      const cards = page.getByTestId('account-sub-accounts').getByTestId('explorer-mobile-cards');
      await cards.getByText(String(alpha), { exact: true }).waitFor({ timeout: 15_000 });
      await cards.getByText(String(beta), { exact: true }).waitFor({ timeout: 15_000 });
      expect(secondPageAsked).toBe(true);
      await page.getByTestId('account-sub-accounts').scrollIntoViewIfNeeded();
      await shot('explorer-account-sub-accounts-mobile.png');
    } finally {
      await page.unroute(subAccountList);
      await page.setViewportSize({ width: 1280, height: 720 });
    }
  }, 120_000);
});
