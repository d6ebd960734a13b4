import { afterAll, beforeAll, expect, test } from 'vitest';
import type { Browser, Page } from 'playwright-core';
import { launchBrowser, openPage } from './harness/browser';
import { serveDist, type StaticServer } from './harness/staticServer';

let browser: Browser;
let site: StaticServer;

beforeAll(async () => {
  site = await serveDist();
  browser = await launchBrowser();
});
afterAll(async () => {
  await browser?.close();
  await site?.close();
});

const FULL_ORDER = [
  'shims',
  'candle-subscriptions',
  'version-and-error-reporting',
  'layout-preferences',
  'captcha-environment',
  'router',
  'analytics',
  'start-app',
  'root',
];

async function start(page: Page, path: string, storage: Record<string, string> = {}) {
  const requests: string[] = [];
  page.on('request', (r) => requests.push(new URL(r.url()).pathname));
  await page.addInitScript((entries) => {
    for (const [k, v] of Object.entries(entries)) localStorage.setItem(k, v);
  }, storage);
  await page.goto(site.url + path);
  await page.getByTestId('app-root').waitFor({ timeout: 15_000 });
  const steps = await page.evaluate(() => (window as unknown as { __quorlinStartup?: string[] }).__quorlinStartup ?? []);
  return { steps, requests };
}

test('start-up runs its steps in order and draws the root last', async () => {
  const { page, console } = await openPage(browser);
  const { steps, requests } = await start(page, '/');
  expect(steps).toEqual(FULL_ORDER);
  expect(requests).toContain('/version.json');
  await page.waitForURL(/\/trade\/unknown$/);
  expect(console.filter((l) => l.startsWith('pageerror'))).toEqual([]);
});

test('with an impersonation token there is no version fetch, error reporting or analytics, yet the page starts', async () => {
  const { page, console } = await openPage(browser);
  const { steps, requests } = await start(page, '/trade?x=1', { auth_token: 'tok' });
  expect(steps).toEqual(FULL_ORDER.filter((s) => s !== 'version-and-error-reporting' && s !== 'analytics'));
  expect(requests).not.toContain('/version.json');
  await page.waitForURL(/\/trade\/unknown\?x=1$/);
  expect(console.filter((l) => l.startsWith('pageerror'))).toEqual([]);
});

test('a failing /version.json does not block start-up', async () => {
  site.hide('/version.json');
  const { page, console } = await openPage(browser);
  const { steps } = await start(page, '/portfolio');
  expect(steps).toEqual(FULL_ORDER);
  expect(console.some((l) => l.includes('Failed to fetch version'))).toBe(true);
});

test('the redirect from /trade leaves no history entry and unknown paths stay inside the frame', async () => {
  const { page } = await openPage(browser);
  await start(page, '/stats');
  await page.evaluate(() => {
    history.pushState({}, '', '/trade?search=eth');
    dispatchEvent(new PopStateEvent('popstate'));
  });
  await page.waitForURL(/\/trade\/unknown\?search=eth$/);
  await page.goBack();
  await page.waitForURL(/\/stats$/);
  await page.goto(site.url + '/no/such/page');
  await page.getByTestId('not-found-page').waitFor();
  expect(await page.getByTestId('app-root').count()).toBe(1);
});
