// Every route signed in, at both sizes (e2e/accessibility/routeVisits.ts).
import { afterAll, beforeAll, expect, test } from 'vitest';
import { authenticatePhone, Judge, startSignedInRun, visitRoutes, type SignedIn } from './routeVisits';

let s: SignedIn;
const judge = new Judge('signed-in');

beforeAll(async () => {
  s = await startSignedInRun(58);
}, 120_000);
afterAll(async () => {
  judge.write();
  await s?.run.close();
});

test('signed in at the desktop size, every route shows nothing the table does not list', async () => {
  expect(await visitRoutes(s.context, s.run.site.url, 'desktop', 'signed-in', s.ids, judge)).toEqual([]);
}, 400_000);

test('signed in at the phone size (its own key registered), every route shows nothing the table does not list', async () => {
  await authenticatePhone(s.page, s.run.site.url);
  expect(await visitRoutes(s.context, s.run.site.url, 'phone', 'signed-in', s.ids, judge)).toEqual([]);
}, 400_000);

test('every entry of the table for signed-in visits still occurs', () => {
  expect(judge.leftOver()).toEqual([]);
});
