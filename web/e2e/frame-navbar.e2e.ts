// The navigation bar in a real browser: desktop and tablet layouts, the settings panel and the
// language in the address. No exchange is needed.
import type { Browser, Page } from 'playwright-core';
import { afterAll, beforeAll, describe, expect, test } from 'vitest';
import { launchBrowser, openPage } from './harness/browser';
import { requireBuilt } from './harness/requireBuilt';
import { serveDist, type StaticServer } from './harness/staticServer';

let site: StaticServer;
let browser: Browser;

beforeAll(async () => {
  requireBuilt({ dist: true });
  site = await serveDist();
  browser = await launchBrowser();
});
afterAll(async () => {
  await browser?.close();
  await site?.close();
});

async function open(width: number, path = '/portfolio'): Promise<{ page: Page; console: string[] }> {
  const opened = await openPage(browser);
  await opened.page.setViewportSize({ width, height: 900 });
  await opened.page.goto(site.url + path);
  await opened.page.getByTestId('navbar').waitFor({ timeout: 20_000 });
  return opened;
}

describe('navigation bar', () => {
  test.each([
    [1400, true, false],
    [1000, false, true],
  ])('at %i px: desktop links %s, mobile menu %s', async (width, links, menu) => {
    const { page } = await open(width);
    expect(await page.getByTestId('navbar-portfolio-link').isVisible()).toBe(links);
    expect(await page.getByRole('button', { name: 'Open navigation menu' }).count()).toBe(menu ? 1 : 0);
    await page.close();
  });

  test('the tools menu lists its entries and the mobile menu opens and closes', async () => {
    const { page } = await open(1400);
    await page.getByTestId('navbar-tools-link').click();
    await page.getByTestId('navbar-explorer-link').click();
    await page.waitForURL(/\/explorer$/);
    await page.close();
    const tablet = (await open(1000)).page;
    await tablet.getByRole('button', { name: 'Open navigation menu' }).click();
    await tablet.getByTestId('mobile-nav').waitFor();
    await tablet.getByRole('button', { name: 'Close navigation menu' }).click();
    await tablet.getByTestId('mobile-nav').waitFor({ state: 'detached' });
    await tablet.close();
  });

  test('settings: a toggle persists, Spanish sets the locale in the address and English removes it', async () => {
    const { page, console } = await open(1400, '/portfolio?x=1');
    await page.getByTestId('customization-dropdown-trigger').click();
    await page.getByTestId('settings-panel').waitFor();
    const row = page.getByTestId('settings-row-obSetSize');
    expect(await row.getAttribute('aria-pressed')).toBe('false');
    await row.click();
    expect(await row.getAttribute('aria-pressed')).toBe('true');
    const stored = await page.evaluate(() => JSON.parse(localStorage.getItem('preferences') ?? '{}').obSetSize);
    expect(stored).toBe(true);

    await page.locator('#settings-section-heading-region').click();
    await page.getByTestId('settings-row-language').click();
    await page.getByRole('option', { name: 'Español' }).click();
    await page.waitForURL(/\?x=1&locale=es$/);
    expect(await page.evaluate(() => localStorage.getItem('selected_locale'))).toBe('es');
    await page.getByTestId('settings-row-language').click();
    await page.getByRole('option', { name: 'English' }).click();
    await page.waitForURL(/\/portfolio\?x=1$/);
    expect(console.filter((l) => l.startsWith('pageerror'))).toEqual([]);
    await page.close();
  });
});
