// The page frame's status footer and top banner in a real browser: offline with no exchange
// reachable, then online, stream reopening and server failure against the local exchange.
import type { Browser, Page } from 'playwright-core';
import { afterAll, beforeAll, describe, expect, test } from 'vitest';
import { launchBrowser, openPage } from './harness/browser';
import { EXCHANGE_PORT, startExchange, type TestExchange } from './harness/exchange';
import { requireBuilt } from './harness/requireBuilt';
import { serveDist, type StaticServer } from './harness/staticServer';

let site: StaticServer;
let browser: Browser;

beforeAll(async () => {
  requireBuilt({ dist: true, exchange: true });
  site = await serveDist();
  browser = await launchBrowser();
});
afterAll(async () => {
  await browser?.close();
  await site?.close();
});

async function openTradePage(): Promise<Page> {
  const { page } = await openPage(browser);
  await page.setViewportSize({ width: 1400, height: 900 });
  await page.goto(`${site.url}/trade/ETH`);
  await page.getByTestId('app-footer').waitFor({ timeout: 20_000 });
  return page;
}

const text = (page: Page, id: string) => page.getByTestId(id).innerText();

describe('frame without an exchange', () => {
  test('the footer reads offline, the wallet is not connected and the offline banner shows', async () => {
    // This worker's exchange port must be free: something else answering there would read as online.
    const listening = await fetch(`http://127.0.0.1:${EXCHANGE_PORT}/`).then(
      () => true,
      () => false,
    );
    if (listening)
      throw new Error(`port ${EXCHANGE_PORT} answers although no exchange was started here (set E2E_PORT_BASE to a free range)`);
    const page = await openTradePage();
    await page.getByTestId('server-status').waitFor({ timeout: 20_000 });
    expect(await text(page, 'server-status')).toBe('OFFLINE / MAINNET');
    expect(await text(page, 'wallet-status')).toBe('WALLET NOT CONNECTED');
    expect(await page.getByTestId('top-banner').innerText()).toContain('You are offline');
    // No health reading says the server is fine, so there is no wallet button either.
    expect(await page.getByTestId('navbar-connect').count()).toBe(0);
    await page.close();
  });
});

describe('frame against the local exchange', () => {
  let exchange: TestExchange;
  beforeAll(async () => {
    exchange = await startExchange();
  });
  afterAll(async () => {
    await exchange?.stop();
  });
  const control = async (path: string, body?: string) => {
    const response = await fetch(exchange.control + path, { method: 'POST', body });
    expect(response.status).toBe(200);
  };

  test('online: green server pill, no stream pill once connected, wallet not connected', async () => {
    const page = await openTradePage();
    await page.getByText('ONLINE / MAINNET').waitFor({ timeout: 20_000 });
    await page.getByTestId('ws-status').waitFor({ state: 'detached', timeout: 20_000 });
    expect(await text(page, 'wallet-status')).toMatch(/not connected/i);
    await page.close();
  });

  test('the stream pill shows while the stream reopens after the exchange closes it', async () => {
    const page = await openTradePage();
    await page.getByTestId('ws-status').waitFor({ state: 'detached', timeout: 20_000 });
    // On loopback the reopening lasts milliseconds: record every text the pill shows.
    await page.evaluate(() => {
      const seen: string[] = ((window as any).__wsPill = []);
      new MutationObserver(() => {
        const pill = document.querySelector<HTMLElement>('[data-testid="ws-status"]');
        if (pill) seen.push(pill.innerText);
      }).observe(document.body, { subtree: true, childList: true, characterData: true });
    });
    await control('/faults/streams/close');
    await page.waitForFunction(() => (window as any).__wsPill.length > 0, undefined, { timeout: 10_000 });
    expect(await page.evaluate(() => (window as any).__wsPill[0])).toBe('RECONNECTING');
    await page.getByTestId('ws-status').waitFor({ state: 'detached', timeout: 20_000 });
    await page.close();
  });

  test('a failing status call turns the server pill offline', async () => {
    await control('/faults/rest?path=/&status=500&times=20', '{"code":50000}');
    const page = await openTradePage();
    await page.getByText(/^OFFLINE \/ MAINNET$/).waitFor({ timeout: 20_000 });
    await control('/faults/reset');
    await page.close();
  });
});
