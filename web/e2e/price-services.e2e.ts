// Market Cap and FDV on the trade page's market details, from the devnet price services: the local
// exchange's own token list names each token's ids at the two services, the details ask each
// service that has an id and show the figures of the client's rule. What each service was asked
// is read from its own record.
import { mkdirSync } from 'node:fs';
import { resolve } from 'node:path';
import type { Page } from 'playwright-core';
import { afterAll, beforeAll, expect, test } from 'vitest';
import { openPublicSite, type PublicSite } from './harness/publicSite';
import { services } from './harness/services';

const SHOTS = resolve(__dirname, '../test-results');
let suite: PublicSite;

beforeAll(async () => {
  suite = await openPublicSite(71);
  mkdirSync(SHOTS, { recursive: true });
}, 60_000);
afterAll(async () => {
  await suite?.close();
});

/** The market details' rows of a market, once its figures have come. */
async function details(page: Page, symbol: string): Promise<Record<string, string>> {
  await page.goto(`${suite.site.url}/trade/${symbol}`);
  await page.getByTestId('chart-toolbar').getByRole('tab', { name: 'Details' }).click({ timeout: 20_000 });
  const panel = page.getByTestId('market-details');
  await expect.poll(() => panel.locator('dt').allInnerTexts(), { timeout: 20_000 }).toContain('Market Cap:');
  const read = async () => {
    const keys = await panel.locator('dt').allInnerTexts();
    const values = await panel.locator('dd').allInnerTexts();
    return Object.fromEntries(keys.map((k, i) => [k.replace(/:$/, ''), values[i]]));
  };
  // The market caps arrive after the panel; a token without ids keeps "-".
  await expect.poll(async () => (await read())['Market Cap'] !== '-' || symbol === 'QRN', { timeout: 20_000 }).toBe(true);
  return read();
}

test.each([
  ['ETH', 'both services know it: the first one gives both figures', '$385,280,000,000.00', '$385,280,000,000.00'],
  ['BTC', 'only the first knows it, without an FDV: price times maximum supply', '$1,920,600,000,000.00', '$2,037,000,000,000.00'],
  ['LINK', 'only the second knows it', '$13,230,000,000.00', '$21,000,000,000.00'],
  ['QRN', 'neither knows it', '-', '-'],
])('%s: %s', async (symbol, _, marketCap, fdv) => {
  const page = await (await suite.browser.newContext({ viewport: { width: 1440, height: 900 } })).newPage();
  const rows = await details(page, symbol);
  expect([rows['Market Cap'], rows['FDV']]).toEqual([marketCap, fdv]);
  if (symbol === 'ETH') await page.getByTestId('chart-area').screenshot({ path: resolve(SHOTS, 'price-services-details.png') });
  await page.context().close();
});

test("the exchange's token list names the ids the services answer to", async () => {
  const { PRICE_TABLE } = (await import(resolve(__dirname, '../../devnet/services/priceTable.mjs'))) as {
    PRICE_TABLE: { symbol: string; geckoId: string; paprikaId: string }[];
  };
  const list = (await (await fetch(`${suite.exchange.origin}/api/v1/tokenlist`)).json()) as {
    tokens: { symbol: string; gecko_id: string; paprika_id: string }[];
  };
  const named = list.tokens.filter((t) => t.gecko_id || t.paprika_id).map((t) => [t.symbol, t.gecko_id, t.paprika_id]);
  expect(new Set(named.map((t) => t.join('|')))).toEqual(new Set(PRICE_TABLE.map((r) => [r.symbol, r.geckoId, r.paprikaId].join('|'))));
});

test('each service was asked only for the ids the token list names, the first with market data only', async () => {
  const gecko = (await services.priceService('coingecko')).received;
  const paprika = (await services.priceService('coinpaprika')).received;
  expect(new Set(gecko.map((r) => r.id))).toEqual(new Set(['ethereum', 'bitcoin']));
  expect(new Set(paprika.map((r) => r.id))).toEqual(new Set(['eth-ethereum', 'link-chainlink']));
  // The first service's coin record is asked for with its market data.
  expect(gecko.every((r) => r.query?.market_data === 'true' && r.query?.tickers === 'false')).toBe(true);
});

test('on a phone the details tab shows the same figures', async () => {
  const page = await (await suite.browser.newContext({ viewport: { width: 390, height: 844 } })).newPage();
  await page.goto(`${suite.site.url}/trade/ETH`);
  await page.getByRole('tab', { name: 'Details' }).first().click({ timeout: 20_000 });
  const panel = page.getByTestId('market-details');
  await expect.poll(() => panel.innerText(), { timeout: 20_000 }).toContain('$385,280,000,000.00');
  await page.screenshot({ path: resolve(SHOTS, 'price-services-details-phone.png') });
  await page.context().close();
});
