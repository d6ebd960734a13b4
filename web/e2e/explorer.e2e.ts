// The block explorer against the local exchange: an order placed through the order panel lands
// in a block and a batch, and the home page's own search leads to that block, that batch, the
// account and the order's log.
import { mkdirSync } from 'node:fs';
import { join, resolve } from 'node:path';
import type { Page } from 'playwright-core';
import { afterAll, beforeAll, describe, expect, test } from 'vitest';
import { openTradePage, type TradePage } from './harness/tradePage';

const SHOTS = resolve(__dirname, '../test-results');
let app: TradePage | undefined;
let page: Page;
let origin: string;

interface ExplorerLog {
  hash: string;
  tx_type: string;
  block_number: number;
  batch_number: number;
}

beforeAll(async () => {
  app = await openTradePage({ seed: 15 });
  page = app.page;
  origin = new URL(page.url()).origin;
}, 120_000);
afterAll(async () => {
  await app?.close();
});

/** The exchange's own explorer answer. */
async function explorer<T>(path: string): Promise<T> {
  const r = await fetch(`${app!.exchange.origin}/explorer/api${path}`);
  if (!r.ok) throw new Error(`${path}: ${r.status} ${await r.text()}`);
  return (await r.json()) as T;
}
const accountIndex = () =>
  page.evaluate(
    () =>
      (window as unknown as { __quorlinStream: { app: { getState(): { accountIndex: number } } } }).__quorlinStream.app.getState()
        .accountIndex,
  );

async function openHome() {
  await page.goto(`${origin}/explorer`);
  await page.getByTestId('explorer-home').waitFor({ timeout: 15_000 });
}

/** Types into the page header's search and submits with its own arrow button. */
async function search(text: string) {
  const field = page.locator('.q-page-actions').getByTestId('search-bar').locator('input');
  await field.fill(text);
  await page.locator('.q-page-actions').getByRole('button', { name: 'Search' }).click();
}

async function shot(name: string) {
  mkdirSync(SHOTS, { recursive: true });
  await page.screenshot({ path: join(SHOTS, name), fullPage: true });
}

describe('explorer', () => {
  let order: ExplorerLog;

  test('an order placed in the order panel shows up on the explorer home', async () => {
    await app!.placeLimit('buy', '1000', '0.1');
    await expect.poll(async () => (await app!.activeOrders()).length, { timeout: 20_000 }).toBe(1);
    const index = await accountIndex();
    const logs = await explorer<ExplorerLog[]>(`/accounts/${index}/logs?limit=20&offset=0`);
    const created = logs.find((l) => l.tx_type === 'L2CreateOrder');
    expect(created).toBeDefined();
    order = await explorer<ExplorerLog>(`/logs/${created!.hash}`);

    await openHome();
    const totals = await explorer<{ txs: number }>('/total');
    const txCard = page.getByTestId('info-card').filter({ hasText: 'Total Transactions' });
    await expect.poll(() => txCard.textContent(), { timeout: 15_000 }).toContain(totals.txs.toLocaleString('en-US'));
    const blocks = page.getByTestId('blocks-table');
    await expect.poll(() => blocks.textContent(), { timeout: 15_000 }).toContain(String(order.block_number));
    await expect.poll(() => page.getByTestId('batches-table').textContent(), { timeout: 15_000 }).toContain(String(order.batch_number));
    await expect.poll(() => page.getByTestId('markets-table').textContent(), { timeout: 15_000 }).toMatch(/Market Stats\s*Block #\d+/);
    await expect
      .poll(() => page.getByTestId('markets-table').locator('tbody tr, [role="row"]').count(), { timeout: 15_000 })
      .toBeGreaterThan(1);
    await page.waitForTimeout(600); // the tables redraw at most twice a second
    await shot('explorer-home.png');
  });

  test('searching the block number opens the block route', async () => {
    await openHome();
    await search(`  ${order.block_number} `);
    await page.waitForURL(`${origin}/explorer/blocks/${order.block_number}`, { timeout: 10_000 });
  });

  test('searching the batch number opens the batch page with the order block in it', async () => {
    await openHome();
    await search(String(order.batch_number));
    const list = page.getByTestId('explorer-search-results');
    // A batch number may also be an account index or block: the list then offers the batch.
    const landed = await page.waitForURL(`${origin}/explorer/batches/${order.batch_number}`, { timeout: 5_000 }).then(
      () => true,
      () => false,
    );
    if (!landed) {
      await list.getByRole('button', { name: `Batch: ${order.batch_number}` }).click();
      await page.waitForURL(`${origin}/explorer/batches/${order.batch_number}`, { timeout: 5_000 });
    }
    const batchPage = page.getByTestId('explorer-batch');
    await batchPage.waitFor({ timeout: 10_000 });
    await expect.poll(() => page.locator('h1').textContent()).toBe(`Batch #${order.batch_number}`);
    const batch = await explorer<{ status_changes: { batch_status: string }[]; blocks: { block_number: number }[] }>(
      `/batches/${order.batch_number}`,
    );
    const status = batch.status_changes.at(-1)?.batch_status ?? 'pending';
    await expect.poll(() => page.getByTestId('status-summary').textContent()).toContain(status[0].toUpperCase() + status.slice(1));
    await expect.poll(() => page.getByTestId('blocks-table').textContent(), { timeout: 5_000 }).toContain(String(order.block_number));
    await page.waitForTimeout(600);
    await shot('explorer-batch.png');

    // A row of the batch's blocks opens that block.
    await page.getByTestId('blocks-table').getByText(String(order.block_number), { exact: true }).click();
    await page.waitForURL(`${origin}/explorer/blocks/${order.block_number}`, { timeout: 5_000 });
  });

  test('the batch page follows the batch to layer 1 once it is executed', async () => {
    // The exchange closes a batch 10 s after its first block and executes it 10 s later.
    await expect
      .poll(
        async () =>
          (await explorer<{ status_changes: { batch_status: string }[] }>(`/batches/${order.batch_number}`)).status_changes.length,
        {
          timeout: 40_000,
          interval: 1_000,
        },
      )
      .toBe(3);
    await page.goto(`${origin}/explorer/batches/${order.batch_number}`);
    await page.getByTestId('explorer-batch').waitFor({ timeout: 10_000 });
    const summary = page.getByTestId('status-summary');
    await expect.poll(() => summary.getAttribute('data-tone')).toBe('green');
    expect(await summary.getByTestId('status-summary-text').textContent()).toBe('Executed');
    // Each step links to its layer-1 transaction.
    const links = summary.getByRole('link');
    expect(await links.allTextContents()).toEqual(['Committed', 'Verified', 'Executed']);
    for (const href of await links.evaluateAll((as) => as.map((a) => a.getAttribute('href'))))
      expect(href).toMatch(/\/tx\/0x[0-9a-f]{64}$/);
    const states = await page
      .getByTestId('batch-status-progress')
      .locator('[data-step-state]')
      .evaluateAll((els) => els.map((e) => e.getAttribute('data-step-state')));
    expect(states).toEqual(['done', 'done', 'done']);
    await page.waitForTimeout(600);
    await shot('explorer-batch-executed.png');
  }, 60_000);

  test('an address typed without 0x opens the account route under its checksummed address', async () => {
    const index = await accountIndex();
    const account = (await (await fetch(`${app!.exchange.origin}/api/v1/account?by=index&value=${index}`)).json()) as {
      accounts: { l1_address: string }[];
    };
    const address = account.accounts[0].l1_address;
    await openHome();
    await search(address.slice(2).toLowerCase());
    await page.waitForURL(/\/explorer\/accounts\/0x[0-9a-fA-F]{40}$/, { timeout: 10_000 });
    expect(page.url().split('/').at(-1)!.toLowerCase()).toBe(address.toLowerCase());
  });

  test('searching the order hash opens its log route', async () => {
    await openHome();
    await search(order.hash);
    await page.waitForURL(`${origin}/explorer/logs/${order.hash}`, { timeout: 10_000 });
  });

  test('an unknown batch shows the explorer not-found view and nothing found reads "No Results Found"', async () => {
    await page.goto(`${origin}/explorer/batches/abc`);
    await expect
      .poll(() => page.getByTestId('explorer-not-found').textContent({ timeout: 10_000 }))
      .toBe('Batch you searched for is not available.');
    await expect.poll(() => page.locator('h1').textContent()).toBe('Batch not found.');
    await search('nonsense');
    await expect.poll(() => page.getByTestId('explorer-search-results').textContent({ timeout: 10_000 })).toBe('No Results Found');
  });
});
