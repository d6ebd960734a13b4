// What the control port makes of a market, seen in the trade page's own tables: a funding discount
// pays a position a rebate that the funding history shows "Pending" until the next UTC midnight,
// and a delisted market opens its delisted page, where the position it still holds is closed
// from the positions table.
import { afterAll, beforeAll, describe, expect, test } from 'vitest';
import { DESKTOP, shotDesktopAndPhone } from './harness/screenshots';
import { dismissAccountTypeOffer, openTradePage, type TradePage } from './harness/tradePage';

let app: TradePage;
const panel = () => app.page.getByTestId('user-tables-panel');
const tab = (key: string) => panel().getByTestId(`tab-${key}`);

type Funding = { market_id: number; discount: string; position_side: string };
const fundings = async () =>
  (await app.accountRead<{ position_fundings: Funding[] }>('positionFunding', '&market_id=0&limit=10')).position_fundings;

beforeAll(async () => {
  app = await openTradePage({ seed: 67 });
  await dismissAccountTypeOffer(app.page);
  await app.page.setViewportSize(DESKTOP);
}, 180_000);

afterAll(async () => {
  await app?.close();
}, 60_000);

describe('a discounted and a delisted market', () => {
  test('a funding discount pays a rebate, shown "Pending" in the funding history', async () => {
    await app.control('/market/funding-discount?market_id=0&percent=50');
    await app.placeMarket('buy', '0.1000');
    await expect.poll(() => app.position(0), { timeout: 20_000 }).toBeCloseTo(0.1, 6);
    await app.control('/funding/pay');
    // Only the side that pays is owed a rebate: a long receives a negative rate, so go short.
    if (Number((await fundings())[0]?.discount ?? 0) === 0) {
      await app.placeMarket('sell', '0.2000');
      await expect.poll(() => app.position(0), { timeout: 20_000 }).toBeCloseTo(-0.1, 6);
      await app.control('/funding/pay');
    }
    const [paid] = await fundings();
    expect(Number(paid.discount)).toBeGreaterThan(0);

    await tab('funding_history').click();
    const row = panel().getByTestId('funding-history-table').getByTestId('row-0');
    await row.getByTestId('rebate-pending').waitFor({ timeout: 20_000 });
    expect(await row.getByTestId('rebate-pending').innerText()).toBe('Pending');
    expect(Number((await row.getByTestId('row-0-cell-discount').innerText()).replace(/[^0-9.]/g, ''))).toBeCloseTo(
      Number(paid.discount),
      3,
    );
    await shotDesktopAndPhone(app.page, 'funding-rebate-pending', panel);
  }, 90_000);

  test('a delisted market opens its delisted page; its position is closed from the positions table', async () => {
    expect(await app.position(0)).not.toBe(0);
    await app.control('/market/delist?market_id=0');
    await app.page.reload();
    const page = app.page.getByTestId('delisted-market-page');
    await page.waitFor({ timeout: 30_000 });
    expect(await page.innerText()).toContain('This market is delisted.');
    expect(await app.page.locator('#place-order-button').count()).toBe(0);
    await tab('positions').click();
    const positions = panel().getByTestId('positions-table');
    await positions.getByTestId('close-position-button').first().waitFor({ timeout: 20_000 });
    await shotDesktopAndPhone(app.page, 'delisted-market', () => page);

    await positions.getByTestId('close-position-button').first().click();
    const close = app.page.locator('#close-position-button');
    await close.waitFor({ timeout: 20_000 });
    await expect.poll(() => close.isEnabled(), { timeout: 20_000 }).toBe(true);
    await close.click();
    await expect.poll(() => app.position(0), { timeout: 30_000 }).toBe(0);
  }, 120_000);
});
