// Every class name on the signed-out trade page, desktop and phone, against the local exchange:
// each must be named by a selector of the page's style sheets. A name with no rule is markup that
// draws as nothing intended (a variant with no style, a library's hook left bare).
import { afterAll, beforeAll, describe, expect, test } from 'vitest';
import type { Browser, Page } from 'playwright-core';
import { launchBrowser, openPage } from './harness/browser';
import { startExchange, type TestExchange } from './harness/exchange';
import { requireBuilt } from './harness/requireBuilt';
import { serveDist, type StaticServer } from './harness/staticServer';

let browser: Browser;
let site: StaticServer;
let exchange: TestExchange;
let page: Page;

/** Class names on the page that no selector of its style sheets names. */
const unstyledClassNames = () =>
  page.evaluate(() => {
    const named = new Set<string>();
    const walk = (rules: CSSRuleList) => {
      for (const rule of Array.from(rules)) {
        const selector = (rule as CSSStyleRule).selectorText;
        if (selector) for (const m of selector.matchAll(/\.((?:[\w-]|\\.)+)/g)) named.add(m[1].replace(/\\(.)/g, '$1'));
        if ('cssRules' in rule) walk((rule as CSSGroupingRule).cssRules);
      }
    };
    for (const sheet of Array.from(document.styleSheets)) walk(sheet.cssRules);
    const used = new Set(Array.from(document.querySelectorAll('[class]')).flatMap((el) => Array.from(el.classList)));
    return [...used].filter((name) => !named.has(name)).sort();
  });

beforeAll(async () => {
  requireBuilt({ dist: true, exchange: true });
  exchange = await startExchange(3);
  site = await serveDist();
  browser = await launchBrowser();
  page = (await openPage(browser)).page;
}, 60_000);

afterAll(async () => {
  await browser?.close();
  await site?.close();
  await exchange?.stop();
});

describe('the signed-out trade page', () => {
  test.each([
    ['desktop', 1440, 900, 'ob-ask-row'],
    ['phone', 390, 844, 'mobile-trade-layout'],
  ])(
    'on a %s every class name has a style',
    async (_, width, height, ready) => {
      await page.setViewportSize({ width, height });
      await page.goto(`${site.url}/trade/ETH`);
      await page.getByTestId(ready).first().waitFor({ timeout: 20_000 });
      await page.waitForTimeout(1_000); // the chart and the lazily loaded parts settle
      expect(await unstyledClassNames()).toEqual([]);
    },
    60_000,
  );
});
