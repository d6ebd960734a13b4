// Every route signed in on the narrowest phone, 360×800 (e2e/accessibility/routeVisits.ts): nothing
// wider than the screen, no text cut off, every control at least 24×24 px. A suite of its own, so
// that it runs beside the other two sizes.
import type { BrowserContext, Page } from 'playwright-core';
import { afterAll, beforeAll, expect, test } from 'vitest';
import { authenticatePhone, Judge, signInAndTrade, startRun, visitRoutes, type Ids, type Run } from './routeVisits';

let run: Run;
let ids: Ids;
let context: BrowserContext;
let page: Page;
const judge = new Judge('signed-in');

beforeAll(async () => {
  run = await startRun(60);
  context = await run.browser.newContext();
  page = await context.newPage();
  ids = await signInAndTrade(run, page);
  await authenticatePhone(page, run.site.url);
}, 120_000);
afterAll(async () => {
  judge.write('narrow');
  await run?.close();
});

test('signed in 360 px wide (its own key registered), every route shows nothing the table does not list', async () => {
  expect(await visitRoutes(context, run.site.url, 'narrow', 'signed-in', ids, judge)).toEqual([]);
}, 400_000);
