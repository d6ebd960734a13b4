// What the control port gives the pool and staking screens to show: the exchange's liquidity pool
// trading, whose position its page lists as the exchange holds it, and more leases than one page
// of the exchange's answer, all of which the fee-credit table reaches by scrolling.
import { afterAll, beforeAll, describe, expect, test } from 'vitest';
import { DESKTOP, shotDesktopAndPhone } from './harness/screenshots';
import { dismissAccountTypeOffer, openTradePage, type TradePage } from './harness/tradePage';

let app: TradePage;
const LIQUIDITY_POOL = 281474976710654;

async function go(path: string, testId: string) {
  await app.page.evaluate((p) => {
    history.pushState({}, '', p);
    dispatchEvent(new PopStateEvent('popstate'));
  }, path);
  await app.page.getByTestId(testId).waitFor({ timeout: 30_000 });
  await dismissAccountTypeOffer(app.page, 2_000);
}

beforeAll(async () => {
  app = await openTradePage({ seed: 71 });
  await dismissAccountTypeOffer(app.page);
  await app.page.setViewportSize(DESKTOP);
}, 180_000);

afterAll(async () => {
  await app?.close();
}, 60_000);

describe('pool positions and leases', () => {
  test("a trade of the exchange's liquidity pool shows as its position on the pool page", async () => {
    await app.control(`/pool/trade?account_index=${LIQUIDITY_POOL}&market_id=0&side=sell&size=0.5`);
    const r = await fetch(`${app.exchange.origin}/api/v1/account?by=index&value=${LIQUIDITY_POOL}`);
    const held = (
      (await r.json()) as { accounts: { positions: { market_id: number; position: string; sign: number }[] }[] }
    ).accounts[0].positions.find((p) => Number(p.market_id) === 0);
    expect(Number(held?.position) * Number(held?.sign)).toBe(-0.5);

    await go(`/public-pools/${LIQUIDITY_POOL}`, 'public-pool-page');
    const tables = app.page.getByTestId('pool-tables-panel');
    await tables.getByTestId('pool-tables-tab-positions').click();
    const row = tables.getByTestId('positions-table').getByTestId('row-0');
    await row.waitFor({ timeout: 20_000 });
    const text = await row.innerText();
    expect(text).toContain('ETH');
    expect(text).toContain('0.5000');
    await shotDesktopAndPhone(app.page, 'pool-positions', () => app.page.getByTestId('pool-tables-panel'));
  }, 90_000);

  test('more leases than one page of the answer: scrolling the fee-credit table fetches the rest', async () => {
    const account = await app.accountIndex();
    // Leases are a premium account's, paid in QRN.
    await app.control(`/account/tier?account_index=${account}&tier=premium`);
    await app.control(`/account/asset?account_index=${account}&asset_id=2&amount=50000`);
    await app.control(`/account/leases?account_index=${account}&amount=100&days=30&count=25`);
    const first = await app.accountRead<{ leases: unknown[]; next_cursor?: string }>('leases');
    expect(first.leases).toHaveLength(20);
    expect(first.next_cursor).toBeTruthy();

    const nextPage = app.page.waitForRequest((q) => q.url().includes('/api/v1/leases') && q.url().includes('cursor='), { timeout: 30_000 });
    await go('/staking', 'staking-page');
    await app.page.getByTestId('staking-tab-qrn_fee_credits').click();
    const table = app.page.getByTestId('lease-history-table');
    await table.getByTestId('row-0').waitFor({ timeout: 30_000 });
    // Down to the table's end, where the next page is asked for.
    await expect
      .poll(
        async () => {
          await table.hover();
          await app.page.mouse.wheel(0, 4000);
          return table.getByTestId('row-24').count();
        },
        { timeout: 30_000 },
      )
      .toBe(1);
    const asked = new URL((await nextPage).url());
    expect(asked.searchParams.get('cursor')).toBe(first.next_cursor);
    expect(await table.getByTestId('row-24-cell-lease_amount').innerText()).toBe('100.00 QRN');
    await shotDesktopAndPhone(app.page, 'leases-paged', () => app.page.getByTestId('leasing-panel'));
  }, 90_000);
});
