// Every route signed in on the narrowest phone, 360×800 (e2e/accessibility/routeVisits.ts): nothing
// wider than the screen, no text cut off, every control at least 24×24 px. A suite of its own, so
// that it runs beside the other two sizes.
import { afterAll, beforeAll, expect, test } from 'vitest';
import { authenticatePhone, Judge, startSignedInRun, visitRoutes, type SignedIn } from './routeVisits';

let s: SignedIn;
const judge = new Judge('signed-in');

beforeAll(async () => {
  s = await startSignedInRun(60);
  await authenticatePhone(s.page, s.run.site.url);
}, 120_000);
afterAll(async () => {
  judge.write('narrow');
  await s?.run.close();
});

test('signed in 360 px wide (its own key registered), every route shows nothing the table does not list', async () => {
  expect(await visitRoutes(s.context, s.run.site.url, 'narrow', 'signed-in', s.ids, judge)).toEqual([]);
}, 400_000);
