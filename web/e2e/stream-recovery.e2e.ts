// The stream client against the local exchange: the exchange drops every stream, then stops
// answering pings; each time the client reconnects, resubscribes, and ends with the exchange's book.
import type { Browser, Page } from 'playwright-core';
import { afterAll, beforeAll, describe, expect, test } from 'vitest';
import { launchBrowser, openPage } from './harness/browser';
import { startExchange, type TestExchange } from './harness/exchange';
import { requireBuilt } from './harness/requireBuilt';
import { serveDist, type StaticServer } from './harness/staticServer';

const MARKET = 0;
// A market no screen of the page shows, so the test's two holders are its only ones.
const OTHER_MARKET = 1;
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

/** What the screens hold, once: the trade page's market and a chart; every new connection gets them again. */
function holdScreens(market: number) {
  const { stream, app } = (window as any).__quorlinStream;
  app.setState({ currentMarketId: market });
  stream.getState().actions.subscribeMarket(market);
  stream.getState().actions.subscribeCandle();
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
    (s) =>
      s.open && s.session !== previousSession && s.pending.length === 0 && HELD.every((c) => s.channels.includes(c)) && s.book !== null,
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

  test('two holders of a market share one subscription, and the last to leave ends it', async () => {
    await control('/faults/reset');
    await control('/market/tick?ms=500');
    ({ page } = await openPage(browser));
    const book = `order_book@tier2/${OTHER_MARKET}`;
    const sent: { type: string; channel: string }[] = [];
    const bookFramesAt: number[] = [];
    page.on('websocket', (ws) => {
      ws.on('framesent', (f) => {
        const m = JSON.parse(String(f.payload));
        if (String(m.channel).replace(/:/g, '/') === book) sent.push({ type: m.type, channel: book });
      });
      ws.on('framereceived', (f) => {
        const m = JSON.parse(String(f.payload));
        if (String(m.channel ?? '').replace(/:/g, '/') === book) bookFramesAt.push(Date.now());
      });
    });
    await page.goto(`${site.url}/?encoding=json`);
    await page.waitForFunction(() => Boolean((window as any).__quorlinStream?.stream.getState().ws), null, { timeout: 20_000 });
    const act = (what: 'hold' | 'release') =>
      page.evaluate(
        ([what, market]) => {
          const { actions } = (window as any).__quorlinStream.stream.getState();
          if (what === 'hold') actions.subscribeMarket(market);
          else actions.unsubscribeMarket(market);
        },
        [what, OTHER_MARKET] as const,
      );
    const framesAfter = async (since: number) => {
      await new Promise((r) => setTimeout(r, 3_000));
      return bookFramesAt.filter((t) => t > since).length;
    };

    await act('hold');
    await act('hold');
    await waitFor('the acknowledged book', streamState, (s) => s.channels.includes(book) && s.pending.length === 0);
    await act('release');
    expect(await framesAfter(Date.now())).toBeGreaterThan(0);
    await act('release');
    const ended = Date.now() + 500; // frames already in flight when the unsubscribe left
    await new Promise((r) => setTimeout(r, 500));
    expect(await framesAfter(ended)).toBe(0);
    expect(sent.map((m) => m.type)).toEqual(['subscribe', 'unsubscribe']);
    expect((await streamState()).channels).not.toContain(book);
    await page.close();
  }, 60_000);
});
