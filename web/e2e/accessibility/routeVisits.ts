// The accessibility suite's walk: every route of the route table at 1440×900, 390×844 and (signed
// in) 360×800, a
// screenshot of each (web/test-results/a11y-*.png), the findings of e2e/harness/pageAudit.ts held
// against the table of known findings, and every finding written to a11y-findings-*.json.
import { mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import { join, resolve } from 'node:path';
import type { Browser, BrowserContext, Page } from 'playwright-core';
import { launchBrowser } from '../harness/browser';
import { startExchange, type TestExchange } from '../harness/exchange';
import { auditPage, findingText, type Finding } from '../harness/pageAudit';
import { requireBuilt } from '../harness/requireBuilt';
import { serveDist, type StaticServer } from '../harness/staticServer';
import { dismissAccountTypeOffer, pressPlaceOrder, signIn } from '../harness/tradePage';
import { KNOWN } from './knownFindings';

export const SHOTS = resolve(__dirname, '../../test-results');
export const SIZES = {
  desktop: { width: 1440, height: 900 },
  phone: { width: 390, height: 844 },
  // the narrowest phone the client is laid out for
  narrow: { width: 360, height: 800 },
} as const;
export type Size = keyof typeof SIZES;
export type State = 'signed-out' | 'signed-in';
export type Where = `${Size} ${State}`;

/** Ids the exchange gave out, for the routes that name a thing. */
export interface Ids {
  pool: number;
  account: number;
  batch: number;
  block: number;
  log: string;
}

// The exchange's own liquidity pool exists from its start.
const LIQUIDITY_POOL = 281474976710654;

/** Each route of the table with the page it is visited at. */
const SAMPLES: Record<string, (ids: Ids) => string> = {
  '/trade/:symbol': () => '/trade/ETH',
  '/portfolio': () => '/portfolio',
  '/sub-accounts': () => '/sub-accounts',
  '/public-pools': () => '/public-pools',
  '/public-pools/:public_pool_index': (ids) => `/public-pools/${ids.pool}`,
  '/staking': () => '/staking',
  '/stats': () => '/stats',
  '/changelog': () => '/changelog',
  '/competitions': () => '/competitions',
  '/competitions/:id': () => '/competitions/commodity',
  explorer: () => '/explorer',
  '/explorer/batches/:batch_number': (ids) => `/explorer/batches/${ids.batch}`,
  '/explorer/blocks/:block_number': (ids) => `/explorer/blocks/${ids.block}`,
  '/explorer/blocks/:block_number/:symbol': (ids) => `/explorer/blocks/${ids.block}/ETH`,
  'explorer/accounts/:account_key': (ids) => `/explorer/accounts/${ids.account}`,
  '/explorer/logs/:log_hash': (ids) => `/explorer/logs/${ids.log}`,
  '/markets': () => '/markets',
  '/funding-market-risk-parameters': () => '/funding-market-risk-parameters',
  '/quant': () => '/quant',
  '/referrals': () => '/referrals',
  '/apikeys': () => '/apikeys',
  '/read-only-tokens': () => '/read-only-tokens',
  '/ethereum-gateway': () => '/ethereum-gateway',
  '/announcements': () => '/announcements',
  '/mobile-app-wallet-connect': () => '/mobile-app-wallet-connect',
  '*': () => '/no-such-page',
};

/** The paths of the route table as its source declares them, so a new route cannot go unvisited. */
function declaredRoutes(): string[] {
  const source = readFileSync(resolve(__dirname, '../../app/routes/routeTable.tsx'), 'utf8');
  return [...source.matchAll(/\{ path: '([^']+)', page: '/g)].map((m) => m[1]).concat('*');
}

export const unvisitedRoutes = () => declaredRoutes().filter((r) => !SAMPLES[r]);

export interface Run {
  exchange: TestExchange;
  site: StaticServer;
  browser: Browser;
  close(): Promise<void>;
}

export async function startRun(seed: number): Promise<Run> {
  requireBuilt({ dist: true, exchange: true });
  mkdirSync(SHOTS, { recursive: true });
  const exchange = await startExchange(seed);
  const site = await serveDist();
  const browser = await launchBrowser();
  return {
    exchange,
    site,
    browser,
    async close() {
      await browser.close();
      await site.close();
      await exchange.stop();
    },
  };
}

const accountIndex = (page: Page) =>
  page.evaluate(
    () =>
      (window as unknown as { __quorlinStream: { app: { getState(): { accountIndex: number } } } }).__quorlinStream.app.getState()
        .accountIndex,
  );

/** Places the order the order panel's own controls make, answering the confirmation when it asks. */
async function placeMarketOrder(page: Page, size = '0.01') {
  await page.getByTestId('order-kind-market').click();
  await page.getByTestId('order-size-input').fill(size);
  // The dialogs walk opens the confirmation afterwards.
  await pressPlaceOrder(page, { keepConfirming: true });
}

/** Signs the page in at the desktop size and trades once, so the explorer has a log, block and batch. */
export async function signInAndTrade(run: Run, page: Page): Promise<Ids> {
  await page.setViewportSize(SIZES.desktop);
  await signIn(page, run.site.url);
  await dismissAccountTypeOffer(page);
  await placeMarketOrder(page);
  const account = await accountIndex(page);
  const logs = async () => {
    const r = await fetch(`${run.exchange.origin}/explorer/api/accounts/${account}/logs?limit=5&offset=0`);
    return r.ok ? ((await r.json()) as { hash: string }[]) : [];
  };
  // Set-up runs outside a test, where expect.poll is not offered.
  let found = await logs();
  for (const until = Date.now() + 20_000; !found.length && Date.now() < until; found = await logs()) await page.waitForTimeout(500);
  if (!found.length) throw new Error('the explorer lists no log of the order placed');
  const [log] = found;
  const full = (await (await fetch(`${run.exchange.origin}/explorer/api/logs/${log.hash}`)).json()) as {
    block_number: number;
    batch_number: number;
  };
  return { pool: LIQUIDITY_POOL, account, batch: full.batch_number, block: full.block_number, log: log.hash };
}

export interface SignedIn {
  run: Run;
  context: BrowserContext;
  page: Page;
  ids: Ids;
}

/** A run whose browser has signed in and traded once, for the signed-in walks. */
export async function startSignedInRun(seed: number): Promise<SignedIn> {
  const run = await startRun(seed);
  const context = await run.browser.newContext();
  const page = await context.newPage();
  return { run, context, page, ids: await signInAndTrade(run, page) };
}

/** A phone keeps a key of its own: the phone-sized page registers it once through the wallet menu. */
export async function authenticatePhone(page: Page, origin: string) {
  await page.setViewportSize(SIZES.phone);
  await page.goto(`${origin}/trade/ETH`);
  await page.getByTestId('wallet-dropdown').click({ timeout: 20_000 });
  const authenticate = page.getByTestId('wallet-dropdown-content').getByRole('button', { name: 'Authenticate' });
  if (
    await authenticate.waitFor({ timeout: 3_000 }).then(
      () => true,
      () => false,
    )
  ) {
    await authenticate.click();
    await page.getByTestId('auth-main').click({ timeout: 15_000 });
    await page.getByTestId('authenticate-modal').waitFor({ state: 'detached', timeout: 20_000 });
    await dismissAccountTypeOffer(page, 10_000);
  } else await page.keyboard.press('Escape');
}

/** Waits until the page has drawn what the exchange sent: no full-screen loader, and a quiet moment. */
export async function settle(page: Page) {
  await page
    .getByTestId('navbar')
    .first()
    .waitFor({ timeout: 20_000 })
    .catch(() => {});
  await page
    .locator('.q-fullscreen-loader')
    .waitFor({ state: 'detached', timeout: 15_000 })
    .catch(() => {});
  await page.waitForTimeout(1_500);
  // The account-type offer a new key gets once would hide the page under it: Escape closes it.
  if (await page.getByTestId('switch-tier-modal').isVisible()) {
    await page.keyboard.press('Escape');
    await page.getByTestId('switch-tier-modal').waitFor({ state: 'detached', timeout: 5_000 });
    await page.waitForTimeout(300);
  }
}

const slug = (path: string) => path.replace(/^\//, '').replace(/[^a-z0-9]+/gi, '-');
const allVisits = (): Where[] => (Object.keys(SIZES) as Size[]).flatMap((s) => [`${s} signed-out`, `${s} signed-in`] as Where[]);

/** Holds one state's findings against the table: what is new, and what the table lists that did not occur. */
export class Judge {
  readonly report: Record<string, Finding[]> = {};
  private readonly seen = new Set<string>();
  constructor(private readonly state: State) {}

  /** The findings of one visit that the table does not list. */
  judge(route: string, where: Where, found: Finding[]): string[] {
    this.report[`${route} @ ${where}`] = found;
    found.forEach((f) => this.seen.add(`${route}|${where}|${findingText(f)}`));
    const expected = new Set(
      (KNOWN[route] ?? []).filter(([, , w]) => !w || w.includes(where)).map(([rule, selector]) => `${rule} ${selector}`),
    );
    return found
      .map(findingText)
      .filter((f) => !expected.has(f))
      .map((f) => `${route} @ ${where}: ${f}`);
  }

  /** Entries of the table for this state's visits that none of them showed. */
  leftOver(): string[] {
    const stale: string[] = [];
    for (const [route, entries] of Object.entries(KNOWN))
      for (const [rule, selector, where] of entries) {
        const mine = (where ?? allVisits()).filter((w) => w.endsWith(this.state));
        if (mine.length && !mine.some((w) => this.seen.has(`${route}|${w}|${rule} ${selector}`)))
          stale.push(`${route} @ ${mine.join(', ')}: ${rule} ${selector}`);
      }
    return stale;
  }

  /** The findings to a file of this state's, or of one run of it (`part`) when several run side by side. */
  write(part?: string) {
    writeFileSync(join(SHOTS, `a11y-findings-${this.state}${part ? `-${part}` : ''}.json`), JSON.stringify(this.report, null, 1));
  }
}

/** Visits every route at one size in one page, screenshots it and judges what it finds. */
export async function visitRoutes(
  context: BrowserContext,
  origin: string,
  size: Size,
  state: State,
  ids: Ids,
  judge: Judge,
): Promise<string[]> {
  const page = await context.newPage();
  const errors: string[] = [];
  page.on('pageerror', (e) => errors.push(e.message));
  await page.setViewportSize(SIZES[size]);
  const failures: string[] = [];
  for (const route of declaredRoutes()) {
    const path = SAMPLES[route](ids);
    errors.length = 0;
    await page.goto(origin + path);
    await settle(page);
    await page.screenshot({ path: join(SHOTS, `a11y-${slug(path)}-${size}-${state}.png`) });
    const found = await auditPage(page);
    for (const e of errors) found.push({ rule: 'page-error', selector: e });
    failures.push(...judge.judge(route, `${size} ${state}`, found));
  }
  await page.close();
  return failures;
}
