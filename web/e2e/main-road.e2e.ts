// The main road, the same steps in Chromium and in WebKitGTK (the engine the desktop host ships,
// e2e/harness/roadDriver.ts): start, connect the devnet wallet, register a key, place a limit
// order, modify it and cancel it through the page's own controls, seeing it in the account tables,
// each step checked on the local exchange's own state.
import { join, resolve } from 'node:path';
import { mkdirSync } from 'node:fs';
import { afterAll, beforeAll, beforeEach, describe, expect, test } from 'vitest';
import { startExchange, type TestExchange } from './harness/exchange';
import { requireBuilt } from './harness/requireBuilt';
import { chromiumRoad, webkitRoad, type RoadDriver } from './harness/roadDriver';
import { serveDist, type StaticServer } from './harness/staticServer';

const SHOTS = resolve(__dirname, '../test-results');
const id = (testId: string) => `[data-testid="${testId}"]`;
const ordersRow = `${id('open-orders-table')} ${id('row-0')}`;
const CONNECT = 'connects the devnet wallet and registers a key';

interface Order {
  order_id: string;
  price: string;
  initial_base_amount: string;
  status: string;
}

describe.each([
  ['chromium', chromiumRoad],
  ['webkitgtk', webkitRoad],
] as const)('the main road in %s', (engine, open) => {
  let exchange: TestExchange;
  let site: StaticServer;
  let road: RoadDriver;
  let account = 0;
  let token = '';
  let placed: Order;

  const orders = async (op: 'accountActiveOrders' | 'accountInactiveOrders') => {
    const r = await fetch(`${exchange.origin}/api/v1/${op}?account_index=${account}&market_id=0&limit=50`, {
      headers: { Authorization: token },
    });
    if (!r.ok) throw new Error(`${op}: ${r.status} ${await r.text()}`);
    return ((await r.json()) as { orders: Order[] }).orders;
  };
  const shot = (name: string) => road.screenshot(join(SHOTS, `main-road-${engine}-${name}.png`));

  beforeAll(async () => {
    requireBuilt({ dist: true, exchange: true });
    mkdirSync(SHOTS, { recursive: true });
    exchange = await startExchange(engine === 'chromium' ? 71 : 72);
    site = await serveDist();
    road = await open();
  }, 90_000);
  afterAll(async () => {
    await road?.close();
    await site?.close();
    await exchange?.stop();
  });

  /** Connects the devnet wallet, registers a key, and reads the account and its stream token. */
  async function connect() {
    await road.goto(`${site.url}/trade/ETH`);
    await road.click(id('navbar-connect'));
    await road.click(id('wallet-option-org.quorlin.devnet-wallet'));
    await road.waitFor(id('authenticate-modal'), 20_000);
    await road.click(id('auth-main'));
    await road.waitGone(id('authenticate-modal'), 30_000);
    if (await road.appears(id('tos-accept'), 10_000)) await road.click(id('tos-accept'));
    if (await road.appears(id('switch-tier-modal'), 5_000)) {
      await road.click(`${id('switch-tier-modal')} ${id('modal-close-button')}`);
      await road.waitGone(id('switch-tier-modal'));
    }
    await road.waitFor('#place-order-button, [data-testid="place-order-blocked"]', 30_000);
    account = await road.run<number>('window.__quorlinStream.app.getState().accountIndex');
    if (!(account > 0)) throw new Error(`signed in without an account: ${account}`);
    // The exchange knows the key the page registered: the page's stream token reads the account's orders.
    await road.run(`(() => {
      const send = WebSocket.prototype.send;
      WebSocket.prototype.send = function (m) {
        if (typeof m === 'string' && m.includes('"auth"')) window.__roadToken = JSON.parse(m).auth || window.__roadToken;
        return send.call(this, m);
      };
    })()`);
    // Reconnected, the page subscribes its account channels again, token and all.
    await fetch(`${exchange.control}/faults/streams/close`, { method: 'POST' });
    await expect
      .poll(async () => (token = (await road.run<string | null>('window.__roadToken || null')) ?? ''), { timeout: 20_000 })
      .not.toBe('');
  }

  // A browser that ended (the session is gone) is opened anew for the retry; past the first test the
  // new one signs in again and shows the open orders, as the earlier tests left the page.
  beforeEach(async ({ task }) => {
    if (await road.alive()) return;
    console.error(`the ${engine} browser had ended; its engine's last output:\n${road.lastOutput()}`);
    await road.close();
    road = await open();
    if (task.name === CONNECT) return;
    await connect();
    if (placed) {
      await road.click(`${id('user-tables-panel')} ${id('tab-open_orders')}`);
      await road.waitFor(`${ordersRow}, ${id('open-orders-empty')}`);
    }
  }, 120_000);

  test(
    CONNECT,
    async () => {
      await connect();
      expect(account).toBeGreaterThan(0);
      expect(await orders('accountActiveOrders')).toEqual([]);
    },
    120_000,
  );

  test('places a limit buy and sees it in the open orders', async () => {
    await road.click(id('order-kind-limit'));
    await road.click(id('buy-button'));
    await road.fill(id('limit-price-input'), '1000');
    await road.fill(id('order-size-input'), '0.1');
    await road.click('#place-order-button');
    if (await road.appears(id('confirm-order-button'), 3_000)) await road.click(id('confirm-order-button'));
    await expect
      .poll(async () => (await orders('accountActiveOrders')).map((o) => [Number(o.price), Number(o.initial_base_amount)]), {
        timeout: 20_000,
      })
      .toEqual([[1000, 0.1]]);
    [placed] = await orders('accountActiveOrders');
    await road.click(`${id('user-tables-panel')} ${id('tab-open_orders')}`);
    await road.waitFor(ordersRow);
    await expect.poll(() => road.text(`${ordersRow} ${id('row-0-cell-price')}`), { timeout: 10_000 }).toMatch(/1,000/);
    await shot('placed');
  }, 60_000);

  test('modifies its price from the table row', async () => {
    await road.click(`${ordersRow} ${id('modify-order-button')}`);
    await road.waitFor(id('modify-order-form'));
    await road.fill(`${id('modify-order-form')} ${id('modify-limit-price')}`, '1100');
    await road.click(`${id('modify-order-form')} ${id('modify-order-button')}`);
    await expect
      .poll(async () => (await orders('accountActiveOrders')).map((o) => [o.order_id, Number(o.price)]), { timeout: 20_000 })
      .toEqual([[placed.order_id, 1100]]);
    await expect.poll(() => road.text(`${ordersRow} ${id('row-0-cell-price')}`), { timeout: 10_000 }).toMatch(/1,100/);
    await shot('modified');
  }, 60_000);

  test('cancels it from the table row', async () => {
    await road.click(`${ordersRow} ${id('cancel-order-button')}`);
    await expect.poll(async () => (await orders('accountActiveOrders')).length, { timeout: 20_000 }).toBe(0);
    const done = (await orders('accountInactiveOrders')).find((o) => o.order_id === placed.order_id);
    expect(done?.status).toMatch(/^canceled/);
    await road.waitFor(`${id('user-tables-panel')} ${id('open-orders-empty')}`);
    await shot('cancelled');
  }, 60_000);
});
