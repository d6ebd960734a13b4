// The web application firewall's challenge against the local exchange and the devnet challenge
// service: the exchange refuses its status call with 405 (scripted on its control port), the page
// loads the challenge script and shows its challenge, a wrong answer is refused and another drawn,
// a right one leaves the service's token in the page's cookie, and the status call goes out again
// with that token and succeeds. The tokens are the service's own record of what it issued.
import { mkdirSync } from 'node:fs';
import { resolve } from 'node:path';
import { AxeBuilder } from '@axe-core/playwright';
import type { Page } from 'playwright-core';
import { afterAll, beforeAll, beforeEach, expect, test } from 'vitest';
import { EXCHANGE_PORT } from './harness/exchange';
import { openPublicSite, type PublicSite } from './harness/publicSite';
import { services, SERVICES_ORIGIN } from './harness/services';

const SHOTS = resolve(__dirname, '../test-results');
let suite: PublicSite;

beforeAll(async () => {
  suite = await openPublicSite(61);
  mkdirSync(SHOTS, { recursive: true });
}, 60_000);
beforeEach(async () => {
  await services.reset();
});
afterAll(async () => {
  await suite?.close();
});

/** The firewall refuses the next status call, as it would a client it wants to challenge. */
async function refuseNextStatusCall() {
  const r = await fetch(`${suite.exchange.control}/faults/rest?path=/&status=405&times=1`, {
    method: 'POST',
    body: '{"code":405,"message":"challenge required"}',
  });
  if (!r.ok) throw new Error(`faults/rest: ${r.status} ${await r.text()}`);
}

/** Every status call the page makes, with its answer and the firewall token it carried. */
function statusCalls(page: Page) {
  const calls: { status: number; token?: string }[] = [];
  page.on('response', (r) => {
    const url = new URL(r.url());
    if (url.port === String(EXCHANGE_PORT) && url.pathname === '/' && r.request().method() === 'GET') {
      calls.push({ status: r.status(), token: r.request().headers()['x-aws-waf-token'] });
    }
  });
  return calls;
}

async function challenged(viewport: { width: number; height: number }) {
  await refuseNextStatusCall();
  const page = await (await suite.browser.newContext({ viewport })).newPage();
  const calls = statusCalls(page);
  await page.goto(`${suite.site.url}/trade/ETH`);
  const dialog = page.getByTestId('captcha-dialog');
  await dialog.getByTestId('waf-challenge').waitFor({ timeout: 20_000 });
  await expect.poll(() => dialog.getByTestId('waf-challenge').locator('p').first().innerText()).toMatch(/^What is \d \+ \d\?$/);
  return { page, dialog, calls };
}

const sumAsked = async (dialog: ReturnType<Page['getByTestId']>) => {
  const [, a, b] = /What is (\d) \+ (\d)\?/.exec(await dialog.getByTestId('waf-challenge').locator('p').first().innerText())!;
  return String(Number(a) + Number(b));
};

test('a refused status call shows the challenge; a wrong answer is refused, a right one sets the token and the call succeeds with it', async () => {
  const { page, dialog, calls } = await challenged({ width: 1440, height: 900 });
  expect(calls[0]).toEqual({ status: 405, token: undefined });
  expect(await dialog.getByRole('heading').innerText()).toBe('Security check');
  // The page loaded the script from the address it set at start-up.
  expect(await page.evaluate(() => (window as unknown as { AWS_WAF_ENV: { JSAPI_URL: string } }).AWS_WAF_ENV.JSAPI_URL)).toBe(
    `${SERVICES_ORIGIN}/firewall/challenge.js`,
  );
  const violations = await new AxeBuilder({ page }).include('[data-testid="captcha-dialog"]').analyze();
  expect(violations.violations.map((v) => v.id)).toEqual([]);
  await dialog.screenshot({ path: resolve(SHOTS, 'firewall-challenge.png') });

  // The answer field has the focus: the keyboard alone answers.
  const answer = dialog.getByTestId('waf-challenge-answer');
  await expect.poll(() => answer.evaluate((el) => el === document.activeElement)).toBe(true);
  await page.keyboard.type('1');
  await page.keyboard.press('Enter');
  await expect.poll(() => dialog.getByRole('alert').innerText()).toBe('That was not right. Here is another one.');
  expect((await services.firewall()).refused).toBe(1);
  expect((await services.firewall()).issued).toEqual([]);
  await expect.poll(() => answer.evaluate((el) => el === document.activeElement)).toBe(true);
  expect(await page.context().cookies()).not.toContainEqual(expect.objectContaining({ name: 'aws-waf-token' }));

  await page.keyboard.type(await sumAsked(dialog));
  await page.keyboard.press('Enter');
  await dialog.waitFor({ state: 'detached', timeout: 10_000 });
  const [issued] = (await services.firewall()).issued;
  expect(issued.token).toMatch(/^[A-Za-z0-9_-]{43}$/);
  const cookie = (await page.context().cookies()).find((c) => c.name === 'aws-waf-token');
  expect(cookie?.value).toBe(issued.token);
  // The status is read again at once, now with the token, and the exchange answers it.
  await expect.poll(() => calls.slice(1), { timeout: 5_000 }).toContainEqual({ status: 200, token: issued.token });
  await page.getByTestId('order-panel').waitFor();
  await page.context().close();
});

test('on a phone the challenge is a sheet; closing it leaves the client as it was, without a token', async () => {
  const { page, dialog } = await challenged({ width: 390, height: 844 });
  await page.screenshot({ path: resolve(SHOTS, 'firewall-challenge-phone.png') });
  await dialog.getByRole('button', { name: 'Close' }).click();
  await dialog.waitFor({ state: 'detached' });
  expect((await page.context().cookies()).some((c) => c.name === 'aws-waf-token')).toBe(false);
  expect((await services.firewall()).issued).toEqual([]);
  await page.context().close();
});

test('the service takes each challenge once, and only from its own answer', async () => {
  const post = (path: string, body: unknown) =>
    fetch(`${SERVICES_ORIGIN}/firewall/${path}`, {
      method: 'POST',
      headers: { 'content-type': 'application/json' },
      body: JSON.stringify(body),
    });
  const { id, question } = (await (await post('challenges', {})).json()) as { id: string; question: string };
  expect(id).toMatch(/^[0-9a-f]{32}$/);
  const [, a, b] = /(\d) \+ (\d)/.exec(question)!;
  const right = String(Number(a) + Number(b));
  expect((await post('verify', { id, answer: right })).status).toBe(200);
  // Spent: the same right answer again earns nothing, nor does an id the service never gave.
  expect((await post('verify', { id, answer: right })).status).toBe(403);
  expect((await post('verify', { id: 'f'.repeat(32), answer: right })).status).toBe(403);
  // Commands are not taken from pages.
  const fromPage = await fetch(`${SERVICES_ORIGIN}/control/firewall`, { headers: { origin: suite.site.url } });
  expect(fromPage.status).toBe(403);
});
