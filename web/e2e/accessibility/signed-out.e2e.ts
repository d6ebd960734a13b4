// Every route signed out, at both sizes (e2e/accessibility/routeVisits.ts).
import type { BrowserContext } from 'playwright-core';
import { afterAll, beforeAll, expect, test } from 'vitest';
import { Judge, signInAndTrade, startRun, unvisitedRoutes, visitRoutes, type Ids, type Run } from './routeVisits';

let run: Run;
let ids: Ids;
let context: BrowserContext;
const judge = new Judge('signed-out');

beforeAll(async () => {
  run = await startRun(57);
  // Another browser signs in and trades once, so the explorer's pages have something to show.
  const trader = await run.browser.newContext();
  ids = await signInAndTrade(run, await trader.newPage());
  await trader.close();
  context = await run.browser.newContext();
}, 120_000);
afterAll(async () => {
  judge.write();
  await run?.close();
});

test('every route of the table has a page to visit', () => {
  expect(unvisitedRoutes()).toEqual([]);
});

test.each(['desktop', 'phone'] as const)(
  'signed out at the %s size, every route shows nothing the table does not list',
  async (size) => {
    expect(await visitRoutes(context, run.site.url, size, 'signed-out', ids, judge)).toEqual([]);
  },
  400_000,
);

test('every entry of the table for signed-out visits still occurs', () => {
  expect(judge.leftOver()).toEqual([]);
});
