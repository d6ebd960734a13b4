// A bare page for the placement benchmark: the place button over a fixed form, a stand-in
// transport that confirms each post on the next task, and an instant signer. It measures
// click -> sendTx request and click -> final toast on screen.
import { createRoot } from 'react-dom/client';
import { privateKeyToAccount } from 'viem/accounts';
import { createApiClients } from '../../../api/setup/clients';
import * as tx from '../../../tx/index';
import { useAppStore } from '../../../core/store/appStore';
import { getErrorMessageKey } from '../../../trading/errors/errorMessageKey';
import { installSignerRuntime } from '../../../tx/runtime';
import { createSignerClient } from '../../../tx/keys/signerClient';
import { Toaster } from '../../../app/ui/Toaster';
import { coreConfig } from '../../../core/init/coreConfig';
import { apiRegistry } from '../../../core/init/apiRegistry';
import { notifyTxListeners } from '../../../stream/connection/txListeners';
import type { Tx } from '../../../api/models';
import { PlaceOrderWithConfirmationModal } from '../checks/PlaceOrderWithConfirmationModal';
import { setForm } from '../placement/formFixture';
import { setStopLossInput, setTakeProfitInput } from '../../../core/store/orderFormActions';
import { toastPlacementUi } from '../placement/toastUi';
import { setPlacementUi } from '../placement/usePlacement';

coreConfig.sha256 = { digest: async (bytes) => new Uint8Array(await crypto.subtle.digest('SHA-256', bytes as BufferSource)) };
coreConfig.captureException = () => '';

/** Times of one placement, from the click on; `steps` names the moments the page passed. */
const marks: { click: number; send?: number; toast?: number; steps: Record<string, number> }[] = [];
/** Notes the first time the current placement passes a step. */
const step = (name: string) => {
  const m = marks[marks.length - 1];
  // Also a user-timing mark, so a trace of the page shows each placement's moments.
  if (m && m.steps[name] === undefined) m.steps[name] = performance.mark(name).startTime;
};
const failures: string[] = [];
/** How long each nonce request took, on the local exchange. */
const nonceWaits: number[] = [];
/** The message key each failure maps to. */
const failureKeys: string[] = [];
let nonce = 100;
/** Hash signed for each nonce, so the stand-in confirms the right transaction. */
const hashes = new Map<number, string>();

let exchangeAccount: number | undefined;
type Api = Record<string, (p: Record<string, unknown>) => Promise<Record<string, unknown>>>;
const orderApi = () => (apiRegistry as unknown as { orderApi: Api }).orderApi;
const accountApi = () => (apiRegistry as unknown as { accountApi: Api }).accountApi;

/** The exchange's book of the market into the store, so market orders are priced off it. */
async function loadBook() {
  const r = (await orderApi().orderBookOrders({ market_id: 0, limit: 50 })) as {
    asks: Record<string, string>[];
    bids: Record<string, string>[];
  };
  const levels = (list: Record<string, string>[]) => list.map((o) => ({ price: Number(o.price), size: Number(o.remaining_base_amount) }));
  const book = { asks: levels(r.asks), bids: levels(r.bids) };
  const mid = (book.asks[0].price + book.bids[0].price) / 2;
  useAppStore.setState((s) => ({
    orderBook: book,
    perpsMarketsStats: { ...s.perpsMarketsStats, 0: { ...s.perpsMarketsStats[0], mark_price: mid, index_price: mid } },
  }));
  return { mid, bestBid: book.bids[0].price, bestAsk: book.asks[0].price };
}

async function exchangeActiveOrders() {
  const token = await tx.getAuthToken(exchangeAccount);
  const r = await orderApi().accountActiveOrders({ account_index: exchangeAccount, market_id: 0, authorization: token?.token });
  return r.orders as Record<string, unknown>[];
}

async function exchangePositions() {
  const r = (await accountApi().account({ by: 'index', value: String(exchangeAccount) })) as {
    accounts: { positions: Record<string, unknown>[] }[];
  };
  return r.accounts[0].positions;
}

// A throw-away wallet key for tests only.
const TEST_WALLET_KEY = '0x59c6995e998f97a5a0044966f0945389dc9e86dae88c7a8412f4603b6b78690d';

/** Against the local exchange: the test wallet's account, a registered key, its account_tx pushes. */
async function joinLocalExchange(streamUrl: string) {
  Object.assign(apiRegistry, createApiClients());
  tx.installTxTokenProvider();
  const wallet = privateKeyToAccount(TEST_WALLET_KEY);
  const signMessage = (message: string) => wallet.signMessage({ message });
  const { sub_accounts: accounts } = (await apiRegistry.accountApi.accountsByL1Address({ l1_address: wallet.address })) as {
    sub_accounts?: { index: number }[];
  };
  const account = accounts?.[0]?.index;
  if (account === undefined) throw new Error('the local exchange has no account for the test wallet');
  localStorage.setItem('apiKeyIndex', '4');
  const created = await tx.createApiKey({ accountIndex: account, apiKeyIndex: 4 }, signMessage);
  await tx.registerApiKey(
    { accountIndex: account, apiKeyIndex: 4, message: created.body, nonce: created.nonce, pk: created.pk, seed: created.seed },
    { signMessage },
  );
  tx.setRegisteredCache(account, true);
  const token = await tx.getAuthToken(account);
  await new Promise<void>((resolve, reject) => {
    const ws = new WebSocket(streamUrl);
    ws.onerror = () => reject(new Error('stream did not open'));
    ws.onopen = () => {
      ws.send(JSON.stringify({ type: 'subscribe', channel: `account_tx/${account}`, auth: token?.token }));
      resolve();
    };
    ws.onmessage = (event) => {
      const message = JSON.parse(String(event.data)) as { type?: string; txs?: Record<string, unknown>[] };
      if (message.type === 'ping') ws.send(JSON.stringify({ type: 'pong' }));
      if (message.type?.startsWith('update/account_tx')) {
        step('pushed');
        for (const record of message.txs ?? []) notifyTxListeners(record as never);
      }
    };
  });
  const api = apiRegistry.transactionApi as {
    sendTx: (p: { tx_type: number; tx_info: string }) => Promise<unknown>;
    nextNonce: (p: unknown) => Promise<unknown>;
  };
  const ask = api.nextNonce.bind(api);
  api.nextNonce = async (p) => {
    const started = performance.now();
    step('nonceAsked');
    try {
      return await ask(p);
    } finally {
      step('nonceAnswered');
      nonceWaits.push(performance.now() - started);
    }
  };
  const send = api.sendTx.bind(api);
  api.sendTx = (p) => {
    if (marks.length) marks[marks.length - 1].send ??= performance.now();
    sent.push({ types: [Number(p.tx_type)], infos: [JSON.parse(p.tx_info)] });
    step('posted');
    return send(p).finally(() => step('postAnswered'));
  };
  // The form's figures come from the fixture's funded account, filed under the exchange's index.
  exchangeAccount = account;
  useAppStore.setState((st) => ({
    accountIndex: account,
    accounts: { ...st.accounts, [account]: st.accounts[st.accountIndex] },
  }));
}

// With the signer module built in, orders are really signed; otherwise an instant stand-in.
declare const __BENCH_WASM__: boolean;
const signerReady: Promise<unknown> = __BENCH_WASM__
  ? (async () => {
      installSignerRuntime(window);
      localStorage.setItem('apiKeyIndex', '4');
      // A throw-away seed: the client only has to sign, nothing checks it here.
      await createSignerClient({ seed: `0x${'5a'.repeat(130)}`, accountIndex: 5, nonce: 0, apiKeyIndex: 4 });
    })()
  : Promise.resolve(
      Object.assign(globalThis, {
        _signCreateOrder:
          (...args: unknown[]) =>
          async () => {
            const n = Number(args[args.length - 1]);
            return { txHash: `h-${n}`, txInfo: JSON.stringify({ Nonce: n }) };
          },
        _signCreateGroupedOrders:
          (...args: unknown[]) =>
          async () => {
            const n = Number(args[args.length - 1]);
            return { txHash: `h-${n}`, txInfo: JSON.stringify({ Nonce: n }) };
          },
      }),
    );

/** Every post as the exchange would receive it, for the browser tests. */
const sent: { types: number[]; infos: Record<string, unknown>[] }[] = [];
const confirm = (info: string) => {
  const n = JSON.parse(info).Nonce as number;
  nonce = Math.max(nonce, n + 1);
  const hash = hashes.get(n) ?? `h-${n}`;
  setTimeout(() => notifyTxListeners({ hash, status: 3, event_info: JSON.stringify({ i: n }) } as Tx), 0);
  return hash;
};

declare const __BENCH_EXCHANGE_STREAM__: string;
const onExchange = __BENCH_EXCHANGE_STREAM__ !== '';

const standInTransactions = {
  nextNonce: async () => ({ code: 200, nonce }),
  sendTx: async ({ tx_type, tx_info }: { tx_type: number; tx_info: string }) => {
    if (marks.length) marks[marks.length - 1].send ??= performance.now();
    sent.push({ types: [Number(tx_type)], infos: [JSON.parse(tx_info)] });
    return { code: 200, tx_hash: confirm(tx_info) };
  },
  sendTxBatch: async ({ tx_types, tx_infos }: { tx_types: string; tx_infos: string }) => {
    const infos = JSON.parse(tx_infos) as string[];
    sent.push({ types: JSON.parse(tx_types), infos: infos.map((i) => JSON.parse(i)) });
    infos.forEach(confirm);
    return { code: 200 };
  },
  tx: async () => {
    throw new Error('not found');
  },
};
if (!onExchange) apiRegistry.transactionApi = standInTransactions as never;

const base = toastPlacementUi;
// The final toast is on screen after the next two frames.
let settled = 0;
const shown = () => {
  settled++;
  step('toastSet');
  requestAnimationFrame(() => {
    step('frame');
    requestAnimationFrame(() => (marks[marks.length - 1].toast = performance.now()));
  });
};
setPlacementUi({
  ...base,
  orderPlaced: (id, req, orderId) => {
    step('confirmed');
    base.orderPlaced(id, req, orderId);
    shown();
  },
  scaleSettled: (id, p, outcome) => {
    base.scaleSettled(id, p, outcome);
    shown();
  },
  failed: (id, error) => {
    failures.push(String(error));
    void getErrorMessageKey(error).then((key) => failureKeys.push(key));
    console.log('placement failed', String(error));
    base.failed(id, error);
    shown();
  },
});

setForm({ limitPrice: '1990' }, { orderType: 'limit', skipConfirmOrder: true });
await signerReady;
if (onExchange) await joinLocalExchange(__BENCH_EXCHANGE_STREAM__);
if (__BENCH_WASM__) {
  // Remember each signed hash by nonce (the module publishes its functions on the window).
  const w = window as unknown as Record<string, (...a: unknown[]) => () => Promise<Record<string, unknown>>>;
  for (const name of ['_signCreateOrder', '_signCreateGroupedOrders']) {
    const original = w[name];
    w[name] = (...args: unknown[]) => {
      step('signing');
      const deferred = original(...args);
      return () => deferred().then((r) => (step('signed'), hashes.set(Number(args.at(-1)), String(r.txHash)), r));
    };
  }
}
createRoot(document.getElementById('root')!).render(
  <>
    <PlaceOrderWithConfirmationModal />
    <Toaster />
  </>,
);

async function once(): Promise<{ send: number; toast: number; steps: Record<string, number> }> {
  const button = await waitFor(() => {
    const b = document.getElementById('place-order-button') as HTMLButtonElement | null;
    return b && !b.disabled ? b : null;
  });
  await clickAsAUserWould(button);
  const m = await waitFor(() => (marks[marks.length - 1].toast ? marks[marks.length - 1] : null));
  const steps = Object.fromEntries(Object.entries(m.steps).map(([k, t]) => [k, t - m.click]));
  return { send: m.send! - m.click, toast: m.toast! - m.click, steps };
}

// A person's click is an input task of its own, never nested in timers: issued from the poll's
// timer chain, every zero-delay timeout it sets off (the toast kit's) would be held 4 ms longer.
const clickChannel = new MessageChannel();
function clickAsAUserWould(button: HTMLButtonElement): Promise<void> {
  return new Promise((resolve) => {
    clickChannel.port1.onmessage = () => {
      marks.push({ click: performance.now(), steps: {} });
      button.click();
      resolve();
    };
    clickChannel.port2.postMessage(null);
  });
}

function waitFor<T>(probe: () => T | null): Promise<T> {
  return new Promise((resolve) => {
    const tick = () => {
      const v = probe();
      if (v) resolve(v);
      else setTimeout(tick, 1);
    };
    tick();
  });
}

Object.assign(window, {
  orderPage: {
    sent,
    failures,
    failureKeys,
    nonceWaits,
    loadBook,
    exchangeActiveOrders,
    exchangePositions,
    /** A fresh form; on the local exchange it stays on the registered account. */
    setForm(over: Parameters<typeof setForm>[0], prefs: Parameters<typeof setForm>[1]) {
      const { accountIndex, accounts } = useAppStore.getState();
      setForm(over, prefs);
      if (onExchange)
        useAppStore.setState({
          accountIndex,
          accounts: { ...useAppStore.getState().accounts, [accountIndex]: accounts[accountIndex] },
        });
    },
    setTakeProfitInput,
    setStopLossInput,
    /** Clicks the place button once it is enabled; resolves when the final toast is on screen. */
    place: once,
    /** Clicks the enabled button `times` times in one task; resolves when every placement settled. */
    /** Clicks `times` times in one tick, then waits until the placement settled and the button is back. */
    async clickInOneTick(times: number) {
      const enabled = () => {
        const b = document.getElementById('place-order-button') as HTMLButtonElement | null;
        return b && !b.disabled ? b : null;
      };
      const button = await waitFor(enabled);
      const target = settled + 1;
      marks.push({ click: performance.now(), steps: {} });
      for (let k = 0; k < times; k++) button.click();
      await waitFor(() => (settled >= target ? true : null));
      await waitFor(enabled);
    },
  },
});

Object.assign(window, {
  bench: {
    /** `count` placements, one after another, `pauseMs` apart (a person's pace rather than back to back). */
    async run(count: number, pauseMs = 0) {
      const out = [];
      for (let k = 0; k < count; k++) {
        if (pauseMs > 0 && k > 0) await new Promise((ok) => setTimeout(ok, pauseMs));
        out.push(await once());
      }
      return out;
    },
  },
});
