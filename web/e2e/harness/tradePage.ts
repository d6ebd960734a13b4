// The full trade page signed in with the devnet wallet against an exchange of the suite's own,
// plus what the suites read back from that exchange (its REST answers, not the page's store).
import { mkdirSync } from 'node:fs';
import { join, resolve } from 'node:path';
import type { Browser, Page } from 'playwright-core';
import { launchBrowser, openPage } from './browser';
import { startExchange, type TestExchange } from './exchange';
import { requireBuilt } from './requireBuilt';
import { serveDist, type StaticServer } from './staticServer';

const SHOTS = resolve(__dirname, '../../test-results');

type Store = { getState(): Record<string, unknown>; setState(patch: Record<string, unknown>): void };
export type ExchangeOrder = Record<string, unknown> & {
  order_id: string;
  type: string;
  price: string;
  trigger_price: string;
  initial_base_amount: string;
  trigger_status: string;
  status: string;
};
type ExchangeTx = { hash: string; type: number; info: string; status: number; api_key_index: number; nonce: number; event_info: string };

export interface TradePage {
  page: Page;
  exchange: TestExchange;
  /** A command on the exchange's control port. */
  control(path: string): Promise<void>;
  /** Writes the application store, as a table row or a chart line does when it opens a form. */
  setStore(patch: Record<string, unknown>): Promise<void>;
  /** The account's signed position in a market, as the exchange holds it. */
  position(marketId?: number): Promise<number>;
  /** That position's average entry price on the exchange (0 when flat). */
  entryPrice(marketId?: number): Promise<number>;
  /** The account's live orders in a market, from the exchange's REST answer. */
  activeOrders(marketId?: number): Promise<ExchangeOrder[]>;
  /** Its finished orders, newest first. */
  inactiveOrders(marketId?: number): Promise<ExchangeOrder[]>;
  /** The account's transactions as the exchange recorded them (which key signed each), newest first. */
  accountTxs(): Promise<ExchangeTx[]>;
  /** The signed-in account's own read of `op` (its account index and token added). */
  accountRead<T>(op: string, query?: string): Promise<T>;
  /** The signed-in account's index. */
  accountIndex(): Promise<number>;
  /** A market order through the order form's own controls. */
  placeMarket(side: 'buy' | 'sell', size: string): Promise<void>;
  /** A resting limit buy through the order form's own controls. */
  placeLimit(side: 'buy' | 'sell', price: string, size: string): Promise<void>;
  /** The open dialog, or the order panel when the form sits in the side panel. */
  shot(name: string): Promise<void>;
  close(): Promise<void>;
}

export interface TradePageOptions {
  seed: number;
  /** Rewrites each stream message on its way to the page. */
  fromServer?: (message: string | Buffer) => string | Buffer;
  /** More command-line flags for the suite's exchange (e.g. the local chain's addresses). */
  exchangeArgs?: string[];
  /** Leaves the account-type offer a new account gets open instead of closing it. */
  keepAccountTypeOffer?: boolean;
}

export async function openTradePage({
  seed,
  fromServer = (m) => m,
  exchangeArgs = [],
  keepAccountTypeOffer = false,
}: TradePageOptions): Promise<TradePage> {
  requireBuilt({ dist: true, exchange: true });
  const exchange = await startExchange(seed, exchangeArgs);
  let site: StaticServer | undefined;
  let browser: Browser | undefined;
  try {
    site = await serveDist();
    browser = await launchBrowser();
    const { page } = await openPage(browser);
    // The account channels carry the signer's token; REST reads of the same account reuse it.
    let token = '';
    await page.routeWebSocket(/\/stream/, (ws) => {
      const server = ws.connectToServer();
      server.onMessage((m) => ws.send(fromServer(m)));
      ws.onMessage((m) => {
        if (typeof m === 'string' && m.includes('"auth"')) token = (JSON.parse(m) as { auth?: string }).auth || token;
        server.send(m);
      });
    });
    await signIn(page, site.url, { keepAccountTypeOffer });
    const accountIndex = () =>
      page.evaluate(() => (window as unknown as { __quorlinStream: { app: Store } }).__quorlinStream.app.getState().accountIndex as number);
    const orders = async (op: string, marketId: number, extra = '') => {
      if (!token) throw new Error('the page has not subscribed to its account channels yet');
      const r = await fetch(`${exchange.origin}/api/v1/${op}?account_index=${await accountIndex()}&market_id=${marketId}${extra}`, {
        headers: { Authorization: token },
      });
      if (!r.ok) throw new Error(`${op}: ${r.status} ${await r.text()}`);
      return ((await r.json()) as { orders: ExchangeOrder[] }).orders;
    };
    const positionRecord = async (marketId: number) => {
      const r = await fetch(`${exchange.origin}/api/v1/account?by=index&value=${await accountIndex()}`);
      const body = (await r.json()) as {
        accounts: { positions: { market_id: number; position: string; sign: number; avg_entry_price: string }[] }[];
      };
      return body.accounts[0].positions.find((x) => Number(x.market_id) === marketId);
    };
    const b = browser;
    const s = site;
    return {
      page,
      exchange,
      async control(path) {
        const r = await fetch(`${exchange.control}${path}`, { method: 'POST' });
        if (!r.ok) throw new Error(`${path}: ${r.status} ${await r.text()}`);
      },
      setStore: (patch) =>
        page.evaluate((p) => (window as unknown as { __quorlinStream: { app: Store } }).__quorlinStream.app.setState(p), patch),
      async position(marketId = 0) {
        const p = await positionRecord(marketId);
        return p ? Number(p.position) * Number(p.sign) : 0;
      },
      entryPrice: async (marketId = 0) => Number((await positionRecord(marketId))?.avg_entry_price ?? 0),
      activeOrders: (marketId = 0) => orders('accountActiveOrders', marketId),
      inactiveOrders: (marketId = 0) => orders('accountInactiveOrders', marketId, '&limit=100'),
      async accountTxs() {
        if (!token) throw new Error('the page has not subscribed to its account channels yet');
        const r = await fetch(`${exchange.origin}/api/v1/accountTxs?by=account_index&value=${await accountIndex()}&limit=100`, {
          headers: { Authorization: token },
        });
        if (!r.ok) throw new Error(`accountTxs: ${r.status} ${await r.text()}`);
        return ((await r.json()) as { txs: ExchangeTx[] }).txs;
      },
      async accountRead<T>(op: string, query = '') {
        if (!token) throw new Error('the page has not subscribed to its account channels yet');
        const r = await fetch(`${exchange.origin}/api/v1/${op}?account_index=${await accountIndex()}${query}`, {
          headers: { Authorization: token },
        });
        if (!r.ok) throw new Error(`${op}: ${r.status} ${await r.text()}`);
        return (await r.json()) as T;
      },
      accountIndex,
      async placeMarket(side, size) {
        await page.getByTestId('order-kind-market').click();
        await page.getByTestId(`${side}-button`).click();
        await page.getByTestId('order-size-input').fill(size);
        await pressPlaceOrder(page);
      },
      async placeLimit(side, price, size) {
        await page.getByTestId('order-kind-limit').click();
        await page.getByTestId(`${side}-button`).click();
        await page.getByTestId('limit-price-input').fill(price);
        await page.getByTestId('order-size-input').fill(size);
        await pressPlaceOrder(page);
      },
      async shot(name) {
        mkdirSync(SHOTS, { recursive: true });
        const dialog = page.getByRole('dialog');
        const target = (await dialog.count()) > 0 ? dialog.first() : page.getByTestId('order-panel');
        await target.screenshot({ path: join(SHOTS, name) });
      },
      async close() {
        await b.close();
        await s.close();
        await exchange.stop();
      },
    };
  } catch (error) {
    await browser?.close();
    await site?.close();
    await exchange.stop();
    throw error;
  }
}

/**
 * The order panel's place button, answering the confirmation when it asks, and its "don't show
 * again" unless the suite still wants the confirmation later.
 */
export async function pressPlaceOrder(page: Page, { keepConfirming = false } = {}): Promise<void> {
  await page.locator('#place-order-button').click();
  const confirm = page.getByTestId('confirm-order-button');
  if (
    await confirm.waitFor({ timeout: 2_000 }).then(
      () => true,
      () => false,
    )
  ) {
    const skip = page.getByTestId('dont-show-again');
    if (!keepConfirming && (await skip.isVisible().catch(() => false))) await skip.check();
    await confirm.click();
  }
}

/**
 * Connects the devnet wallet, signs the account access and, on a first visit, accepts the terms
 * and closes the account-type offer that follows them (unless the suite keeps it).
 */
export async function signIn(page: Page, origin: string, { keepAccountTypeOffer = false } = {}) {
  await page.goto(`${origin}/trade/ETH`);
  await page.getByTestId('navbar-connect').click({ timeout: 15_000 });
  await page.getByTestId('wallet-option-org.quorlin.devnet-wallet').click({ timeout: 5_000 });
  await page.getByTestId('order-panel').waitFor({ timeout: 15_000 });
  const auth = page.getByTestId('authenticate-modal');
  if (
    await auth.waitFor({ timeout: 10_000 }).then(
      () => true,
      () => false,
    )
  ) {
    await page.getByTestId('auth-main').click();
    await auth.waitFor({ state: 'detached', timeout: 20_000 });
  }
  const terms = page.getByTestId('tos-accept');
  if (
    await terms.waitFor({ timeout: 10_000 }).then(
      () => true,
      () => false,
    )
  )
    await terms.click();
  await page.locator('#place-order-button, [data-testid="place-order-blocked"]').first().waitFor({ timeout: 30_000 });
  if (!keepAccountTypeOffer) await dismissAccountTypeOffer(page);
}

/** A new account is offered the account types once after the terms; suites that keep theirs close it. */
export async function dismissAccountTypeOffer(page: Page, waitMs = 5_000): Promise<void> {
  const tiers = page.getByTestId('switch-tier-modal');
  if (
    await tiers.waitFor({ timeout: waitMs }).then(
      () => true,
      () => false,
    )
  ) {
    await tiers.getByTestId('modal-close-button').click();
    await tiers.waitFor({ state: 'detached' });
  }
}

/**
 * Gives this page the devnet wallet's test key `n` (1 is the built-in one) by rewriting the
 * script that carries it (the wallet layer's chunk, loaded after the first screen).
 */
export async function giveDevnetWalletKey(page: Page, n: number): Promise<void> {
  const builtIn = '"0".repeat(63)}1`';
  await page.route(/\/assets\/[^/]*\.js$/, async (route) => {
    const response = await route.fetch();
    const text = await response.text();
    if (!text.includes(builtIn)) return route.fulfill({ response });
    await route.fulfill({ response, body: text.replace(builtIn, `"0".repeat(63)}${n}\``) });
  });
}
