// A bare page for the position browser tests: a registered account on the local exchange, the real
// signer module, and the actions that have no screen of their own yet exposed on the window.
import { privateKeyToAccount } from 'viem/accounts';
import { createApiClients } from '../../../../api/setup/clients';
import * as tx from '../../../../tx/index';
import { useAppStore, type AppState } from '../../../../core/store/appStore';
import { installSignerRuntime } from '../../../../tx/runtime';
import { createSignerClient } from '../../../../tx/keys/signerClient';
import { coreConfig } from '../../../../core/init/coreConfig';
import { apiRegistry } from '../../../../core/init/apiRegistry';
import { notifyTxListeners } from '../../../../stream/connection/txListeners';
import { computeMarketOrderPrice } from '../../../../trading/orderBook/marketPrice';
import { placeOrder } from '../../placement/placeOrder';
import { placeOrderRequest } from '../../placement/types';
import { readMarket } from '../../placement/readForm';
import { changeMarginMode } from '../leverage/useChangeMarginMode';
import { changeLeverage } from '../leverage/changeLeverage';
import { rfqHarness } from './rfqHarness';

coreConfig.sha256 = { digest: async (bytes) => new Uint8Array(await crypto.subtle.digest('SHA-256', bytes as BufferSource)) };
coreConfig.captureException = () => '';

declare const __POSITION_STREAM__: string;
type Api = Record<string, (p: Record<string, unknown>) => Promise<Record<string, unknown>>>;
const orderApi = () => (apiRegistry as unknown as { orderApi: Api }).orderApi;
const accountApi = () => (apiRegistry as unknown as { accountApi: Api }).accountApi;
// A throw-away wallet key for tests only.
const TEST_WALLET_KEY = '0x59c6995e998f97a5a0044966f0945389dc9e86dae88c7a8412f4603b6b78690d';
let account = 0;

installSignerRuntime(window);
localStorage.setItem('apiKeyIndex', '4');
await createSignerClient({ seed: `0x${'5a'.repeat(130)}`, accountIndex: 5, nonce: 0, apiKeyIndex: 4 });
Object.assign(apiRegistry, createApiClients());
tx.installTxTokenProvider();
{
  const wallet = privateKeyToAccount(TEST_WALLET_KEY);
  const signMessage = (message: string) => wallet.signMessage({ message });
  const { sub_accounts: accounts } = (await apiRegistry.accountApi.accountsByL1Address({ l1_address: wallet.address })) as {
    sub_accounts?: { index: number }[];
  };
  account = accounts![0].index;
  const created = await tx.createApiKey({ accountIndex: account, apiKeyIndex: 4 }, signMessage);
  await tx.registerApiKey(
    { accountIndex: account, apiKeyIndex: 4, message: created.body, nonce: created.nonce, pk: created.pk, seed: created.seed },
    { signMessage },
  );
  tx.setRegisteredCache(account, true);
  const token = await tx.getAuthToken(account);
  await new Promise<void>((resolve, reject) => {
    const ws = new WebSocket(__POSITION_STREAM__);
    ws.onerror = () => reject(new Error('stream did not open'));
    ws.onopen = () => {
      ws.send(JSON.stringify({ type: 'subscribe', channel: `account_tx/${account}`, auth: token?.token }));
      resolve();
    };
    ws.onmessage = (event) => {
      const message = JSON.parse(String(event.data)) as { type?: string; txs?: Record<string, unknown>[] };
      if (message.type === 'ping') ws.send(JSON.stringify({ type: 'pong' }));
      if (message.type?.startsWith('update/account_tx')) for (const record of message.txs ?? []) notifyTxListeners(record as never);
    };
  });
}

/** Book, mark, market record and the account's positions and orders into the store, as the stream would. */
async function sync() {
  const r = (await orderApi().orderBookOrders({ market_id: 0, limit: 50 })) as {
    asks: Record<string, string>[];
    bids: Record<string, string>[];
  };
  const levels = (list: Record<string, string>[]) => list.map((o) => ({ price: Number(o.price), size: Number(o.remaining_base_amount) }));
  const book = { asks: levels(r.asks), bids: levels(r.bids) };
  const details = (await orderApi().orderBookDetails({ market_id: 0 })) as { order_book_details: Record<string, unknown>[] };
  const market = details.order_book_details[0];
  const token = await tx.getAuthToken(account);
  const active = (await orderApi().accountActiveOrders({ account_index: account, market_id: 0, authorization: token?.token })) as {
    orders: Record<string, unknown>[];
  };
  const acct = (await accountApi().account({ by: 'index', value: String(account) })) as {
    accounts: { positions: Record<string, unknown>[] }[];
  };
  const positions = Object.fromEntries(
    // Flat records stay, as the stream keeps them: they carry the market's chosen leverage and margin mode.
    acct.accounts[0].positions.map((p) => [
      String(p.market_id),
      {
        ...p,
        position: Number(p.position),
        sign: Number(p.sign),
        avg_entry_price: Number(p.avg_entry_price), // The account record carries the fraction in percent, as the stream does.
        initial_margin_fraction: Math.round(Number(p.initial_margin_fraction) * 100),
        margin_mode: Number(p.margin_mode),
        allocated_margin: Number(p.allocated_margin),
      },
    ]),
  );
  const orders = active.orders.map((o) => ({
    ...o,
    price: Number(o.price),
    trigger_price: Number(o.trigger_price),
    initial_base_amount: Number(o.initial_base_amount),
  }));
  const mid = (book.asks[0].price + book.bids[0].price) / 2;
  useAppStore.setState((s) => ({
    currentMarketId: 0,
    accountIndex: account,
    accountExistence: 'Exists',
    orderBook: book,
    perpsOrderBookMetas: {
      ...s.perpsOrderBookMetas,
      0: {
        ...s.perpsOrderBookMetas[0],
        ...market,
        size_decimals: Number(market.size_decimals),
        price_decimals: Number(market.price_decimals),
      },
    },
    perpsMarketsStats: { ...s.perpsMarketsStats, 0: { ...s.perpsMarketsStats[0], mark_price: mid, index_price: mid } },
    accounts: {
      ...s.accounts,
      [account]: { ...(s.accounts[account] ?? {}), positions, activeOrders: { 0: orders }, assetBalances: {} },
    },
  }));
  return { book, positions: acct.accounts[0].positions, orders: active.orders };
}

const quietUi = new Proxy({}, { get: () => () => 'toast' }) as never;

async function marketOrder(isShort: boolean, size: string, reduceOnly: boolean) {
  const s = useAppStore.getState();
  const book = s.orderBook as { asks: { price: number; size: number }[]; bids: { price: number; size: number }[] };
  const side = isShort ? book.bids : book.asks;
  return placeOrder(
    placeOrderRequest({
      market: readMarket(s)!,
      orderType: 'market',
      isShort,
      baseAmount: size,
      reduceOnly,
      marketOrderPrice: computeMarketOrderPrice(5, isShort, side),
      estPrice: side[0].price,
      entryPoint: reduceOnly ? 'Close Position' : 'Reverse Position',
      markPrice: side[0].price,
    }),
    { accountIndex: account, maxSlTpSlippage: 1, ui: quietUi, track: () => {} },
  );
}

Object.assign(window, {
  positionPage: {
    sync,
    account: () => account,
    marketOrder,
    async setLeverage(x: number) {
      await sync();
      return changeLeverage(x);
    },
    /** The account's finished orders in the market, newest first. */
    async inactiveOrders() {
      const token = await tx.getAuthToken(account);
      const r = (await orderApi().accountInactiveOrders({
        account_index: account,
        market_id: 0,
        limit: 100,
        authorization: token?.token,
      })) as { orders: Record<string, unknown>[] };
      return r.orders;
    },
    ...rfqHarness(sync, document.getElementById('root')!),
    /** Closes the position and cancels the market's orders, so the margin mode may change. */
    async flatten() {
      const { orders } = await sync();
      for (const o of orders) await tx.sendCancelOrder({ accountIndex: account, marketId: 0, orderId: String(o.order_id) });
      const s = useAppStore.getState();
      const p = (s.accounts[account].positions as Record<string, { sign: number; position: number }>)[0];
      if (p?.position) await marketOrder(p.sign === 1, p.position.toFixed(4), true);
      return sync();
    },
    async setMarginMode(mode: number) {
      await sync();
      return changeMarginMode(mode);
    },
  },
});
Object.assign(window, { positionPageReady: true });
