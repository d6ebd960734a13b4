// Every route signed in, at both sizes (e2e/accessibility/routeVisits.ts).
import type { BrowserContext, Page } from 'playwright-core';
import { afterAll, beforeAll, expect, test } from 'vitest';
import { authenticatePhone, Judge, signInAndTrade, startRun, visitRoutes, type Ids, type Run } from './routeVisits';

let run: Run;
let ids: Ids;
let context: BrowserContext;
let page: Page;
const judge = new Judge('signed-in');

beforeAll(async () => {
  run = await startRun(58);
  context = await run.browser.newContext();
  page = await context.newPage();
  ids = await signInAndTrade(run, page);
}, 120_000);
afterAll(async () => {
  judge.write();
  await run?.close();
});

test('signed in at the desktop size, every route shows nothing the table does not list', async () => {
  expect(await visitRoutes(context, run.site.url, 'desktop', 'signed-in', ids, judge)).toEqual([]);
}, 400_000);

test('signed in at the phone size (its own key registered), every route shows nothing the table does not list', async () => {
  await authenticatePhone(page, run.site.url);
  expect(await visitRoutes(context, run.site.url, 'phone', 'signed-in', ids, judge)).toEqual([]);
}, 400_000);

test('every entry of the table for signed-in visits still occurs', () => {
  expect(judge.leftOver()).toEqual([]);
});
