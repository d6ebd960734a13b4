import { afterAll, beforeAll, expect, test } from 'vitest';
import type { Browser } from 'playwright-core';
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

test('the built front end mounts its root from a loopback server', async () => {
  const { page, console } = await openPage(browser);
  await page.goto(site.url + '/');
  await page.getByTestId('app-root').waitFor({ timeout: 15_000 });
  expect(console.filter((l) => l.startsWith('pageerror'))).toEqual([]);
});
