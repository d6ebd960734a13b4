// The stream client against the local exchange: the exchange drops every stream, then stops
// answering pings; each time the client reconnects, resubscribes, and ends with the exchange's book.
import type { Browser, Page } from 'playwright-core';
import { afterAll, beforeAll, describe, expect, test } from 'vitest';
import { launchBrowser, openPage } from './harness/browser';
import { startExchange, type TestExchange } from './harness/exchange';
import { requireBuilt } from './harness/requireBuilt';
import { serveDist, type StaticServer } from './harness/staticServer';

const MARKET = 0;
type Level = { price: number; size: number };

let exchange: TestExchange;
let site: StaticServer;
let browser: Browser;
let page: Page;

async function control(path: string) {
  const response = await fetch(exchange.control + path, { method: 'POST' });
  expect(response.status).toBe(200);
}

async function exchangeBook(): Promise<{ asks: Level[]; bids: Level[] }> {
  const answer = await (await fetch(`${exchange.origin}/api/v1/orderBookOrders?market_id=${MARKET}&limit=250`)).json();
  const levels = (orders: { price: string; remaining_base_amount: string }[]) =>
    orders.map((o) => ({ price: Number(o.price), size: Number(o.remaining_base_amount) }));
  return { asks: levels(answer.asks), bids: levels(answer.bids) };
}

/** What the screens hold: the trade page's market, a chart, and the height. */
function holdScreens(market: number) {
  const { stream, app } = (window as any).__quorlinStream;
  app.setState({ currentMarketId: market });
  const hold = () => {
    const s = stream.getState();
    if (!s.ws) return;
    s.actions.subscribeMarket(market);
    if (s.candleSubscriptionCount === 0) s.actions.subscribeCandle();
  };
  stream.subscribe((s: any) => s.ws, hold);
  hold();
}

const streamState = () =>
  page.evaluate(() => {
    const { stream, app } = (window as any).__quorlinStream;
    const s = stream.getState();
    const book = app.getState().orderBook;
    return {
      open: Boolean(s.ws),
      session: s.wsSessionId as string | undefined,
      channels: Object.keys(s.channels).sort(),
      pending: Object.entries(s.channels)
        .filter(([, e]: [string, any]) => e.timeout !== null)
        .map(([c]) => c),
      book: book && {
        asks: book.asks.map((l: any) => ({ price: l.price, size: l.size })),
        bids: book.bids.map((l: any) => ({ price: l.price, size: l.size })),
      },
    };
  });

async function waitFor<T>(what: string, probe: () => Promise<T>, ok: (v: T) => boolean, ms = 30_000): Promise<T> {
  const deadline = Date.now() + ms;
  let last: T = await probe();
  while (!ok(last)) {
    if (Date.now() > deadline) throw new Error(`timed out waiting for ${what}: ${JSON.stringify(last).slice(0, 400)}`);
    await new Promise((r) => setTimeout(r, 200));
    last = await probe();
  }
  return last;
}

const HELD = [
  'asset_stats/all',
  `candle/${MARKET}/5m`,
  'height',
  'market_stats/all',
  `order_book@tier2/${MARKET}`,
  'spot_market_stats/all',
  `trade_fe/${MARKET}`,
].sort();

/**
 * Every held channel acknowledged, then the book equal to the exchange's. The market moves every
 * 2 s, so the book holds still long enough to be compared between moves; a stale level never matches.
 */
async function expectRecovered(previousSession: string | undefined) {
  const state = await waitFor(
    'a new, fully acknowledged connection',
    streamState,
    (s) => s.open && s.session !== previousSession && s.pending.length === 0 && HELD.every((c) => s.channels.includes(c)) && s.book !== null,
  );
  await waitFor(
    "the store's book to equal the exchange's",
    async () => {
      const [expected, now] = await Promise.all([exchangeBook(), streamState()]);
      return { expected, book: now.book };
    },
    ({ expected, book }) => JSON.stringify(book) === JSON.stringify(expected),
    15_000,
  );
  return state.session;
}

describe('stream recovery against the local exchange', () => {
  beforeAll(async () => {
    requireBuilt({ dist: true, exchange: true });
    exchange = await startExchange(7);
    site = await serveDist();
    browser = await launchBrowser();
  });
  afterAll(async () => {
    await browser?.close();
    await site?.close();
    await exchange?.stop();
  });

  test.each(['json', 'msgpack'])(
    'recovers from a dropped stream and from unanswered pings (%s frames)',
    async (encoding) => {
      await control('/faults/reset');
      await control('/market/tick?ms=2000');
      ({ page } = await openPage(browser));
      await page.goto(`${site.url}/?encoding=${encoding}`);
      await page.waitForFunction(() => Boolean((window as any).__quorlinStream?.stream.getState().ws), null, { timeout: 20_000 });
      await page.evaluate(holdScreens, MARKET);
      let session = await expectRecovered(undefined);

      // Updates are withheld first, so the client's book is stale when the stream goes: only a
      // fresh snapshot that replaces the whole book gives the exchange's book back.
      await control('/faults/updates?drop=true');
      await new Promise((r) => setTimeout(r, 8_000));
      await control('/faults/streams/close');
      await control('/faults/updates?drop=false');
      session = await expectRecovered(session);

      await control('/faults/updates?drop=true');
      await control('/faults/pings?answer=false');
      await waitFor('the client to drop the silent connection', streamState, (s) => s.session !== session, 25_000);
      await control('/faults/pings?answer=true');
      await control('/faults/updates?drop=false');
      await expectRecovered(session);
      await page.close();
    },
    120_000,
  );
});
