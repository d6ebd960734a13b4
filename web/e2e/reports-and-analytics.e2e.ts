// Error reports and product analytics against the devnet services' two sinks (devnet/services
// sentry.mjs and mixpanel.mjs), which keep everything they receive. A desktop page on localhost
// signs in, makes an API key and a device link; a second page on 127.0.0.1 takes the link over.
// What arrived is read back: which exceptions were sent and which dropped, the account they are
// tagged with, addresses without the link's token or auth parameters, the analytics identity,
// events and page views, and, searched whole, not one seed, token, code or key.
import type { Browser, BrowserContext, Page } from 'playwright-core';
import { afterAll, beforeAll, describe, expect, test } from 'vitest';
import { launchBrowser } from './harness/browser';
import { startExchange, type TestExchange } from './harness/exchange';
import { requireBuilt } from './harness/requireBuilt';
import { services } from './harness/services';
import { serveDist, type StaticServer } from './harness/staticServer';
import { dismissAccountTypeOffer, signIn } from './harness/tradePage';
import { openDeviceLinkToken } from '../pages/wallet/deviceLink/deviceLinkToken';

// An ordinary desktop browser: a headless one is taken for a bot and sends no analytics at all.
const DESKTOP_AGENT = 'Mozilla/5.0 (X11; Linux x86_64) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/130.0.0.0 Safari/537.36';
const WALLET = '0x7E5F4552091A69125d5DfCb7b8C2659029395Bdf';

let browser: Browser;
let site: StaticServer;
let exchange: TestExchange;
const contexts: BrowserContext[] = [];

/** Every secret the pages held; none may reach a sink. */
const secrets = new Set<string>();
const tokens = new Set<string>();

beforeAll(async () => {
  requireBuilt({ dist: true, exchange: true });
  exchange = await startExchange(57);
  site = await serveDist();
  browser = await launchBrowser();
}, 120_000);
afterAll(async () => {
  await Promise.all(contexts.map((c) => c.close().catch(() => {})));
  await browser?.close();
  await site?.close();
  await exchange?.stop();
});

/** A page of a fresh browser profile that remembers every authentication token it sends. */
async function newPage(userAgent?: string): Promise<{ page: Page; console: string[] }> {
  const context = await browser.newContext({ viewport: { width: 1440, height: 900 }, ...(userAgent ? { userAgent } : {}) });
  contexts.push(context);
  await context.grantPermissions(['clipboard-read', 'clipboard-write']);
  const page = await context.newPage();
  const lines: string[] = [];
  page.on('console', (m) => lines.push(m.text()));
  page.on('request', (r) => {
    const auth = r.headers().authorization;
    if (auth) tokens.add(auth);
    const query = new URL(r.url()).searchParams.get('auth');
    if (query) tokens.add(query);
  });
  page.on('websocket', (ws) =>
    ws.on('framesent', (frame) => {
      const text = String(frame.payload);
      if (text.includes('"auth"')) tokens.add((JSON.parse(text) as { auth?: string }).auth ?? '');
    }),
  );
  return { page, console: lines };
}

/** The next request the exchange gets for `path` answers 400 with a body that is not JSON. */
async function notJsonOnce(path: string) {
  const r = await fetch(`${exchange.control}/faults/rest?path=${encodeURIComponent(path)}&status=400&times=1`, {
    method: 'POST',
    body: 'the gateway said no',
  });
  expect(r.ok).toBe(true);
}

interface SentryItem {
  type: string;
  payload: Record<string, unknown> & {
    exception?: { values?: { value?: string }[] };
    request?: { url?: string };
    user?: Record<string, unknown>;
    tags?: Record<string, string>;
    breadcrumbs?: { category?: string; data?: Record<string, unknown> }[];
  };
}
interface SentryRecord {
  items: SentryItem[];
  query: string;
  body: string;
}
interface MixpanelRecord {
  endpoint: 'track' | 'engage' | 'groups';
  record: { event?: string; properties?: Record<string, unknown>; $distinct_id?: string; $set?: Record<string, unknown> };
}

const sentry = async () => (await services.sink<{ received: SentryRecord[] }>('sentry')).received;
const mixpanel = async () => await services.sink<{ records: MixpanelRecord[]; bodies: { query: string; body: string }[] }>('mixpanel');
const exceptionEvents = async () => (await sentry()).flatMap((r) => r.items).filter((i) => i.type === 'event' && i.payload.exception);
const messageOf = (item: SentryItem) => item.payload.exception?.values?.[0]?.value ?? '';
const tracked = async (name: string) => (await mixpanel()).records.filter((r) => r.endpoint === 'track' && r.record.event === name);

describe('error reports and analytics', () => {
  let link = '';
  let code = '';
  let accountIndex = 0;

  test(
    'a localhost page prints its exceptions and sends none; its analytics identify the account and track its steps',
    { timeout: 240_000 },
    async () => {
      await services.reset();
      const { page: desktop, console: printed } = await newPage(DESKTOP_AGENT);
      await signIn(desktop, site.url);
      await dismissAccountTypeOffer(desktop);
      accountIndex = await desktop.evaluate(() => Number(localStorage.getItem('lastAccountIndex')));
      // The wallet's signature of the access message: the first half of the key's seed.
      const proof = await desktop.evaluate(
        () =>
          (
            window as unknown as { __quorlinStream: { app: { getState(): { proof?: { signature?: string } } } } }
          ).__quorlinStream.app.getState().proof?.signature,
      );
      expect(proof).toMatch(/^0x[0-9a-f]{130}$/);
      secrets.add(proof!);

      // An API key of the user's own, shown once.
      await desktop.goto(`${site.url}/apikeys`);
      await dismissAccountTypeOffer(desktop);
      await desktop.getByTestId('generate-api-key-button').click({ timeout: 20_000 });
      await expect.poll(() => desktop.getByTestId('api-key-index-input').inputValue(), { timeout: 10_000 }).toMatch(/^\d+$/);
      await desktop.getByTestId('generate-api-key-submit').click();
      await desktop.getByTestId('api-key-result').waitFor({ timeout: 60_000 });
      await desktop.getByTestId('api-key-private').click();
      const privateKey = await desktop.evaluate(() => navigator.clipboard.readText());
      expect(privateKey).toMatch(/^[0-9a-f]{80}$/);
      secrets.add(privateKey);
      await desktop.keyboard.press('Escape');

      // A device link for another page.
      await desktop.goto(`${site.url}/trade/ETH`);
      await desktop.getByTestId('qr-login-button').click({ timeout: 20_000 });
      await desktop.getByTestId('qr-generate').click();
      const hold = desktop.getByTestId('qr-hold');
      await hold.waitFor({ timeout: 30_000 });
      await hold.hover();
      await desktop.mouse.down();
      await desktop.waitForTimeout(2_300);
      await desktop.mouse.up();
      code = (await desktop.getByTestId('qr-code-boxes').textContent())!;
      await desktop.getByText('Copy to clipboard').click();
      link = await desktop.evaluate(() => navigator.clipboard.readText());
      const token = new URLSearchParams(new URL(link).hash.slice(1)).get('d')!;
      secrets.add(token);
      secrets.add(code);
      // The seed itself, as the receiving page will open it.
      const { seed } = await openDeviceLinkToken(token, code);
      expect(seed.startsWith(proof!)).toBe(true);
      secrets.add(seed);
      secrets.add(seed.slice(proof!.length));
      await desktop.keyboard.press('Escape');

      // An exception on a localhost page is printed, not sent.
      await notJsonOnce('/api/v1/pnl');
      await desktop.goto(`${site.url}/portfolio`);
      await expect
        .poll(() => printed.some((l) => l.startsWith('event.exception') && l.includes('Invalid signature response is not valid JSON')), {
          timeout: 20_000,
        })
        .toBe(true);
      expect(printed.some((l) => l.startsWith('event.tags'))).toBe(true);

      // Analytics: the account's identity and profile, its steps, and a page view per address.
      await expect.poll(async () => (await tracked('$identify')).length, { timeout: 20_000 }).toBeGreaterThan(0);
      const identified = (await tracked('$identify')).at(-1)!.record.properties!;
      expect(String(identified.distinct_id).toLowerCase()).toBe(WALLET.toLowerCase());
      const profile = (await mixpanel()).records.filter((r) => r.endpoint === 'engage' && r.record.$set).at(-1)!.record;
      expect(String(profile.$distinct_id).toLowerCase()).toBe(WALLET.toLowerCase());
      expect(profile.$set).toMatchObject({
        $account_type: 'main',
        $account_index: accountIndex,
        funMode: expect.any(Boolean),
        slippage: expect.any(Number),
      });
      expect((await tracked('Connect Wallet Button Clicked'))[0].record.properties).toMatchObject({ source: 'navbar' });
      expect((await tracked('Authenticate Success'))[0].record.properties).toMatchObject({ useL1: false });
      expect((await tracked('Generate API Key Button Clicked')).length).toBeGreaterThan(0);
      const views = async () => (await tracked('$mp_web_page_view')).map((r) => String(r.record.properties!.$current_url));
      await expect
        .poll(views, { timeout: 20_000 })
        .toEqual(expect.arrayContaining([`${site.url}/trade/ETH`, `${site.url}/apikeys`, `${site.url}/portfolio`]));
      expect((await exceptionEvents()).length).toBe(0);
      await desktop.context().close();
    },
  );

  test(
    'a page on 127.0.0.1 sends its exceptions with the account and the build, drops the ignored ones and cuts the link token',
    { timeout: 180_000 },
    async () => {
      expect(link).not.toBe('');
      const origin = site.url.replace('localhost', '127.0.0.1');
      const version = (await (await fetch(`${site.url}/version.json`)).json()) as { commitHash: string };
      const { page: phone } = await newPage(DESKTOP_AGENT);
      // The link as the mobile app reads it, with the token in the query: it is in the page's address
      // while the first exception is caught.
      const token = new URLSearchParams(new URL(link).hash.slice(1)).get('d')!;
      await notJsonOnce('/api/v1/orderBookDetails');
      await phone.goto(`${origin}/trade/ETH/?d=${encodeURIComponent(token)}`);
      const boxes = phone.getByTestId('device-link-code').locator('input');
      await boxes.first().waitFor({ timeout: 20_000 });
      await expect.poll(async () => (await exceptionEvents()).length, { timeout: 20_000 }).toBeGreaterThan(0);
      const first = (await exceptionEvents())[0];
      expect(messageOf(first)).toBe('Invalid signature response is not valid JSON');
      expect(first.payload.tags).toMatchObject({
        'app.version': version.commitHash,
        url: expect.stringContaining('/api/v1/orderBookDetails'),
      });
      expect(first.payload.request?.url).toBe(`${origin}/trade/ETH/?d=[Filtered]`);

      for (let i = 0; i < code.length; i++) await boxes.nth(i).fill(code[i]);
      await phone.getByTestId('device-link-confirm').click({ timeout: 20_000 });
      const state = () => phone.locator('[data-testid^="account-"]').first().getAttribute('data-testid');
      await expect.poll(state, { timeout: 30_000 }).toBe('account-Exists');
      await phone.getByTestId('device-link-receiver').waitFor({ state: 'detached', timeout: 15_000 });
      await phone.getByTestId('tos-accept').click({ timeout: 10_000 });
      await dismissAccountTypeOffer(phone);

      // A server failure the user cannot act on is dropped by its text; one that is not is sent with the account.
      const before = (await exceptionEvents()).length;
      await fetch(`${exchange.control}/faults/rest?path=/&status=500&times=2`, {
        method: 'POST',
        body: '{"code":29500,"message":"internal server error"}',
      });
      await phone.waitForTimeout(12_000);
      await notJsonOnce('/api/v1/pnl');
      await phone.getByTestId('navbar-portfolio-link').click();
      await expect.poll(async () => (await exceptionEvents()).length, { timeout: 20_000 }).toBeGreaterThan(before);
      const events = await exceptionEvents();
      expect(events.map(messageOf).filter((m) => m.includes('Response returned an error code'))).toEqual([]);
      const second = events.at(-1)!;
      expect(messageOf(second)).toBe('Invalid signature response is not valid JSON');
      expect(second.payload.user).toEqual({ id: String(accountIndex), l1_address: WALLET });
      // The page's way here names the address the link opened: its token is cut there too.
      const navigation = (second.payload.breadcrumbs ?? []).filter((b) => b.category === 'navigation').map((b) => String(b.data?.from));
      expect(navigation).toContain('/trade/ETH/?d=[Filtered]');

      // Analytics saw the page without the token.
      await expect
        .poll(async () => (await tracked('$mp_web_page_view')).some((r) => String(r.record.properties!.$current_url).startsWith(origin)), {
          timeout: 20_000,
        })
        .toBe(true);
      for (const view of await tracked('$mp_web_page_view')) {
        expect(String(view.record.properties!.$current_url)).not.toMatch(/[?&#]d=/);
      }
      await phone.context().close();
    },
  );

  test('no seed, token, code or key reached either service', async () => {
    expect(secrets.size).toBeGreaterThanOrEqual(6);
    expect(tokens.size).toBeGreaterThan(0);
    const received = JSON.stringify({ sentry: await sentry(), mixpanel: await mixpanel() });
    const leaked = [...secrets, ...tokens]
      .filter((s) => s.length >= 10)
      .flatMap((s) => [s, s.replace(/^0x/, '').slice(0, 24), encodeURIComponent(s)])
      .filter((s) => received.includes(s) || received.toLowerCase().includes(s.toLowerCase()));
    for (const s of leaked) console.log('LEAK', s, received.slice(Math.max(0, received.indexOf(s) - 300), received.indexOf(s) + 200));
    expect(leaked).toEqual([]);
  });

  test('a headless browser is taken for a bot: nothing reaches analytics', { timeout: 60_000 }, async () => {
    await services.reset();
    const { page } = await newPage();
    await page.goto(`${site.url}/trade/ETH`);
    await page.getByTestId('order-panel').waitFor({ timeout: 20_000 });
    await page.getByTestId('navbar-connect').click();
    await page.goto(`${site.url}/markets`);
    // Longer than the client's batch interval (5 s).
    await page.waitForTimeout(7_000);
    expect((await mixpanel()).records).toEqual([]);
    await page.context().close();
  });
});
