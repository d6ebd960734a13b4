// Transaction submission benchmark: the time from a builder's call to its settled result,
// split into signing (client order index, nonce and the module's signature), posting (the
// sendTx round trip) and confirmation (post answer to settlement by the account_tx push).
// Signing runs the real signer.wasm through the page bridge; posting and confirmation run
// against a local exchange of its own on loopback, which verifies and executes each
// transaction and pushes it on the key's account_tx channel. Beside each builder round a
// bare client asks the same exchange for the next nonce, the anchor of the nonce step.
// Run: cd web && node bench/tx.bench.mjs
import { spawn } from 'node:child_process';
import { existsSync, readFileSync } from 'node:fs';
import { createHash } from 'node:crypto';
import { fileURLToPath } from 'node:url';
import { dirname, resolve } from 'node:path';

const here = dirname(fileURLToPath(import.meta.url));
// The parent starts the local exchange and hands its address to the child that runs the client
// code, whose REST origin is fixed when its modules load.
if (!process.env.TX_BENCH_CHILD) {
  const { localExchangeBuilt, startOwnExchange } = await import('./orderPage.mjs');
  if (!localExchangeBuilt()) {
    console.log('the local exchange is not built (build/devnet/exchange); build the native tree first');
    process.exit(1);
  }
  const exchange = await startOwnExchange();
  // Node 20 has its WebSocket client behind a flag; the stream needs one.
  const child = spawn(
    process.execPath,
    ['--experimental-websocket', resolve(here, '../node_modules/vite-node/vite-node.mjs'), fileURLToPath(import.meta.url)],
    {
      stdio: 'inherit',
      env: { ...process.env, TX_BENCH_CHILD: '1', VITE_EXCHANGE_ORIGIN: exchange.origin, TX_BENCH_STREAM: exchange.stream },
      cwd: resolve(here, '..'),
    },
  );
  const code = await new Promise((ok) => child.once('exit', (c) => ok(c ?? 1)));
  await exchange.stop();
  process.exit(code);
}

const WASM = process.env.QUORLIN_SIGNER_WASM ?? resolve(here, '../../build/wasm/signer/signer.wasm');
if (!existsSync(WASM)) {
  console.log(`signer.wasm is not built (${WASM}); build the wasm tree first`);
  process.exit(1);
}
const ROUNDS = Number(process.env.TX_BENCH_ROUNDS ?? 300);
const ACCOUNT = 12;
const EXCHANGE = process.env.VITE_EXCHANGE_ORIGIN;
// The slot the key is registered in is read from storage, as in the page.
const stored = new Map();
globalThis.localStorage ??= {
  getItem: (k) => (stored.has(k) ? stored.get(k) : null),
  setItem: (k, v) => stored.set(k, String(v)),
  removeItem: (k) => stored.delete(k),
  clear: () => stored.clear(),
};

// The page's module URL, served from the build tree.
const wasmBytes = readFileSync(WASM);
const realFetch = globalThis.fetch;
globalThis.fetch = async (url, init) =>
  String(url).endsWith('signer.wasm') ? new Response(wasmBytes, { headers: { 'content-type': 'application/wasm' } }) : realFetch(url, init);
const quiet = console.log;
console.log = (...a) => (String(a[0]).startsWith('Webassembly') ? undefined : quiet(...a));

const { coreConfig } = await import('../core/init/coreConfig.ts');
const { apiRegistry } = await import('../core/init/apiRegistry.ts');
const { notifyTxListeners } = await import('../stream/connection/txListeners.ts');
const tx = await import('../tx/index.ts');

coreConfig.sha256 = { digest: async (b) => new Uint8Array(createHash('sha256').update(b).digest()) };

const stats = (samples) => {
  const s = [...samples].sort((a, b) => a - b);
  const at = (q) => s[Math.min(s.length - 1, Math.floor(q * s.length))];
  return { median: at(0.5), p95: at(0.95), mean: s.reduce((x, y) => x + y, 0) / s.length };
};
const ms = (v) => `${v.toFixed(3)} ms`;
const { figure } = await import('../../scripts/bench-figures.mjs');
const row = (name, samples) => {
  const { median, p95, mean } = stats(samples);
  figure(`tx: ${name} (median)`, median, 'ms');
  console.log(`${name.padEnd(34)} median ${ms(median).padStart(10)}  p95 ${ms(p95).padStart(10)}  mean ${ms(mean).padStart(10)}`);
};

// Loading: once per page.
let t0 = performance.now();
await tx.loadSignerModule();
await tx.waitForSigner();
console.log(`module load to ready (streaming)     ${ms(performance.now() - t0)}  (${(wasmBytes.length / 1024).toFixed(0)} KiB)`);
await tx.createSignerClient({ seed: '0x' + '5a'.repeat(64), accountIndex: ACCOUNT, nonce: 0, apiKeyIndex: 0 });

// Signing alone, per builder step (nonce given).
const expiry = Date.now() + 3_600_000;
const order = {
  accountIndex: ACCOUNT,
  orderBookIndex: 1,
  clientOrderIndex: 1,
  baseAmount: 1000,
  price: 250000,
  isAsk: false,
  orderType: 0,
  timeInForce: 1,
  reduceOnly: false,
  triggerPrice: 0,
  orderExpiry: expiry,
};
const steps = {
  signCreateOrder: (n) => tx.signCreateOrder({ ...order, nonce: n }),
  signCancelOrder: (n) => tx.signCancelOrder({ accountIndex: ACCOUNT, marketId: 1, orderId: 123456, nonce: n }),
  signModifyOrder: (n) =>
    tx.signModifyOrder({ accountIndex: ACCOUNT, marketId: 1, orderId: 123456, baseAmount: 10, price: 20, triggerPrice: 0, nonce: n }),
  'signGroupedOrders (3 orders)': (n) =>
    tx.signGroupedOrders({
      accountIndex: ACCOUNT,
      groupingType: 3,
      nonce: n,
      orders: [
        order,
        {
          ...order,
          clientOrderIndex: 2,
          baseAmount: 0,
          price: 259000,
          orderType: 4,
          timeInForce: 0,
          triggerPrice: 260000,
          isAsk: true,
          reduceOnly: true,
        },
        {
          ...order,
          clientOrderIndex: 3,
          baseAmount: 0,
          price: 239000,
          orderType: 2,
          timeInForce: 0,
          triggerPrice: 240000,
          isAsk: true,
          reduceOnly: true,
        },
      ],
    }),
  signTransfer: (n) =>
    tx.signTransfer({
      accountIndex: ACCOUNT,
      signature: '0x' + '11'.repeat(65),
      nonce: n,
      apiKeyIndex: 0,
      toAccountIndex: 13,
      assetId: 3,
      fromRouteType: 0,
      toRouteType: 0,
      assetAmount: 100,
      usdcFee: 0,
      memo: [],
    }),
  createAuthToken: () => tx.createAuthToken({ accountIndex: ACCOUNT }),
};
console.log(`\nsigning in Node (${ROUNDS} rounds each, after 20 warm-up calls)`);
for (const [name, step] of Object.entries(steps)) {
  for (let i = 0; i < 20; i++) await step(i);
  const samples = [];
  for (let i = 0; i < ROUNDS; i++) {
    const t = performance.now();
    await step(i);
    samples.push(performance.now() - t);
  }
  row(name, samples);
}

// The whole road against the local exchange: the test wallet's account registers a key of
// its own, follows its account_tx pushes, and places and cancels resting orders.
const { privateKeyToAccount } = await import('viem/accounts');
const { createApiClients } = await import('../api/setup/clients.ts');
let follower;
try {
  Object.assign(apiRegistry, createApiClients());
  tx.installTxTokenProvider();
  // A throw-away wallet key for tests only (the local exchange funds its account).
  const wallet = privateKeyToAccount('0x59c6995e998f97a5a0044966f0945389dc9e86dae88c7a8412f4603b6b78690d');
  const signMessage = (message) => wallet.signMessage({ message });
  const { sub_accounts: accounts } = await apiRegistry.accountApi.accountsByL1Address({ l1_address: wallet.address });
  const account = accounts?.[0]?.index;
  if (account === undefined) throw new Error('the local exchange has no account for the test wallet');
  // The page signs with the key of its own slot, which the registration then hands it.
  localStorage.setItem('apiKeyIndex', '4');
  const created = await tx.createApiKey({ accountIndex: account, apiKeyIndex: 4 }, signMessage);
  await tx.registerApiKey(
    { accountIndex: account, apiKeyIndex: 4, message: created.body, nonce: created.nonce, pk: created.pk, seed: created.seed },
    { signMessage },
  );
  tx.setRegisteredCache(account, true);
  const token = await tx.getAuthToken(account);
  follower = await new Promise((ok, fail) => {
    const ws = new WebSocket(process.env.TX_BENCH_STREAM);
    ws.onerror = () => fail(new Error('stream did not open'));
    ws.onopen = () => {
      ws.send(JSON.stringify({ type: 'subscribe', channel: `account_tx/${account}`, auth: token.token }));
      ok(ws);
    };
    ws.onmessage = (event) => {
      const message = JSON.parse(String(event.data));
      if (message.type === 'ping') ws.send(JSON.stringify({ type: 'pong' }));
      if (message.type?.startsWith('update/account_tx')) for (const record of message.txs ?? []) notifyTxListeners(record);
    };
  });

  // Per round: signing = call to post (client order index, the nonce request and the signature); posting = the sendTx
  // round trip; confirmation = post to settled (the push may overtake the answer).
  const api = apiRegistry.transactionApi;
  const split = { signing: [], posting: [], confirmation: [], total: [] };
  let current = {};
  const sendTx = api.sendTx.bind(api);
  api.sendTx = (p) => {
    const m = current;
    m.posted = performance.now();
    m.answer = sendTx(p).then((a) => ((m.answered = performance.now()), a));
    return m.answer;
  };
  // A bid far below the book rests; its cancel takes it off again, so the account's orders stay few.
  const resting = {
    accountIndex: account,
    orderBookIndex: 0,
    baseAmount: 100,
    price: 100000,
    isAsk: false,
    orderType: 0,
    timeInForce: 1,
    reduceOnly: false,
    triggerPrice: 0,
    orderExpiry: -1,
  };
  let lastOrder;
  const road = {
    sendCreateOrder: async () => {
      const r = await tx.sendCreateOrder(resting);
      const info = JSON.parse(r.event_info);
      lastOrder = info.i ?? info.to?.i;
    },
    sendCancelOrder: () => tx.sendCancelOrder({ accountIndex: account, marketId: 0, orderId: lastOrder }),
  };
  // The bare client's nonce request, interleaved with the rounds.
  const bareNonce = [];
  const askBare = async () => {
    const t = performance.now();
    const r = await realFetch(`${EXCHANGE}/api/v1/nextNonce?account_index=${account}&api_key_index=4`);
    await r.json();
    bareNonce.push(performance.now() - t);
  };
  const inBuilder = [];
  const nextNonce = api.nextNonce.bind(api);
  api.nextNonce = async (p) => {
    const t = performance.now();
    try {
      return await nextNonce(p);
    } finally {
      inBuilder.push(performance.now() - t);
    }
  };
  console.log(`\nbuilder call to settled result, local exchange on loopback (${ROUNDS} rounds, a create and its cancel each)`);
  const splits = { sendCreateOrder: structuredClone(split), sendCancelOrder: structuredClone(split) };
  for (let i = 0; i < ROUNDS + 20; i++) {
    for (const [name, run] of Object.entries(road)) {
      const m = (current = { start: performance.now() });
      await run();
      m.settled = performance.now();
      await m.answer;
      if (i < 20) continue;
      const into = splits[name];
      into.signing.push(m.posted - m.start);
      into.posting.push(m.answered - m.posted);
      into.confirmation.push(m.settled - m.posted);
      into.total.push(m.settled - m.start);
    }
    await askBare();
  }
  for (const [name, parts] of Object.entries(splits)) for (const [part, samples] of Object.entries(parts)) row(`${name}: ${part}`, samples);
  const builderNonce = stats(inBuilder.slice(-2 * ROUNDS)).median;
  const bare = stats(bareNonce.slice(-ROUNDS)).median;
  console.log(`nonce request: in the builder median ${ms(builderNonce)}, a bare client on the same exchange ${ms(bare)}`);
  figure('tx: nonce request in the builder (median)', builderNonce, 'ms', { name: 'bare client', value: bare });
} finally {
  follower?.close();
}
process.exit(0);
