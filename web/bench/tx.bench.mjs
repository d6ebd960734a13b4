// Transaction submission benchmark: the time from a builder's call to its settled result,
// split into signing (client order index, nonce and the module's signature), posting (the
// sendTx round trip) and confirmation (post answer to settlement by the account_tx push).
// Signing runs the real signer.wasm through the page bridge. Posting and confirmation run
// against a loopback stand-in that answers nextNonce/sendTx and pushes each accepted hash,
// because the local exchange does not execute signed transactions yet (the probe says so).
// Run: cd web && node bench/tx.bench.mjs
import { spawnSync } from 'node:child_process';
import { existsSync, readFileSync } from 'node:fs';
import { createServer } from 'node:http';
import { createHash } from 'node:crypto';
import { fileURLToPath } from 'node:url';
import { dirname, resolve } from 'node:path';

const here = dirname(fileURLToPath(import.meta.url));
if (!process.env.TX_BENCH_CHILD) {
  const r = spawnSync(process.execPath, [resolve(here, '../node_modules/vite-node/vite-node.mjs'), fileURLToPath(import.meta.url)], {
    stdio: 'inherit',
    env: { ...process.env, TX_BENCH_CHILD: '1' },
    cwd: resolve(here, '..'),
  });
  process.exit(r.status ?? 1);
}

const WASM = process.env.QUORLIN_SIGNER_WASM ?? resolve(here, '../../build/wasm/signer/signer.wasm');
if (!existsSync(WASM)) {
  console.log(`signer.wasm is not built (${WASM}); build the wasm tree first`);
  process.exit(1);
}
const ROUNDS = Number(process.env.TX_BENCH_ROUNDS ?? 300);
const ACCOUNT = 12;

// The page's module URL, served from the build tree.
const wasmBytes = readFileSync(WASM);
const realFetch = globalThis.fetch;
globalThis.fetch = async (url, init) =>
  String(url).endsWith('signer.wasm') ? new Response(wasmBytes, { headers: { 'content-type': 'application/wasm' } }) : realFetch(url, init);
const quiet = console.log;
console.log = (...a) => (String(a[0]).startsWith('Webassembly') ? undefined : quiet(...a));

const { coreConfig } = await import('../core/init/coreConfig.ts');
const { apiRegistry } = await import('../core/init/apiRegistry.ts');
const { ApiConfiguration } = await import('../api/runtime/configuration.ts');
const { TransactionApi } = await import('../api/operations/apiGroups.ts');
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
const order = { accountIndex: ACCOUNT, orderBookIndex: 1, clientOrderIndex: 1, baseAmount: 1000, price: 250000, isAsk: false, orderType: 0, timeInForce: 1, reduceOnly: false, triggerPrice: 0, orderExpiry: expiry };
const steps = {
  signCreateOrder: (n) => tx.signCreateOrder({ ...order, nonce: n }),
  signCancelOrder: (n) => tx.signCancelOrder({ accountIndex: ACCOUNT, marketId: 1, orderId: 123456, nonce: n }),
  signModifyOrder: (n) => tx.signModifyOrder({ accountIndex: ACCOUNT, marketId: 1, orderId: 123456, baseAmount: 10, price: 20, triggerPrice: 0, nonce: n }),
  'signGroupedOrders (3 orders)': (n) =>
    tx.signGroupedOrders({ accountIndex: ACCOUNT, groupingType: 3, nonce: n, orders: [order, { ...order, clientOrderIndex: 2, baseAmount: 0, price: 259000, orderType: 4, timeInForce: 0, triggerPrice: 260000, isAsk: true, reduceOnly: true }, { ...order, clientOrderIndex: 3, baseAmount: 0, price: 239000, orderType: 2, timeInForce: 0, triggerPrice: 240000, isAsk: true, reduceOnly: true }] }),
  signTransfer: (n) => tx.signTransfer({ accountIndex: ACCOUNT, signature: '0x' + '11'.repeat(65), nonce: n, apiKeyIndex: 0, toAccountIndex: 13, assetId: 3, fromRouteType: 0, toRouteType: 0, assetAmount: 100, usdcFee: 0, memo: [] }),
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

// The whole road against a loopback stand-in: nonce, sign, post, push.
const hashOfNonce = new Map();
for (const name of ['_signCreateOrder', '_signCancelOrder']) {
  const original = globalThis[name];
  globalThis[name] = (...args) => {
    const deferred = original(...args);
    return () => deferred().then((r) => (hashOfNonce.set(args.at(-1), r.txHash), r));
  };
}
let nextNonce = 0;
const server = createServer((req, res) => {
  const url = new URL(req.url, 'http://x');
  let body = '';
  req.on('data', (c) => (body += c));
  req.on('end', () => {
    res.setHeader('content-type', 'application/json');
    if (url.pathname === '/api/v1/nextNonce') return res.end(JSON.stringify({ code: 200, nonce: nextNonce }));
    if (url.pathname === '/api/v1/sendTx') {
      const info = JSON.parse(new URLSearchParams(body).get('tx_info'));
      nextNonce = info.Nonce + 1;
      res.end(JSON.stringify({ code: 200, tx_hash: '' }));
      // Executed at once: the stream pushes the hash right after the answer.
      return setImmediate(() => notifyTxListeners({ hash: hashOfNonce.get(info.Nonce), status: 3, event_info: '{}' }));
    }
    res.statusCode = 404;
    res.end('{}');
  });
});
await new Promise((ok) => server.listen(0, '127.0.0.1', ok));
const api = new TransactionApi(new ApiConfiguration({ basePath: `http://127.0.0.1:${server.address().port}` }));
apiRegistry.transactionApi = api;

// Per round: signing = call to post (client order index, the nonce request and the signature); posting = the sendTx round trip; confirmation = post to
// settled (the push is registered before the post and may overtake the answer).
const split = { signing: [], posting: [], confirmation: [], total: [] };
let current = {};
const sendTx = api.sendTx.bind(api);
api.sendTx = (p) => {
  const m = current;
  m.posted = performance.now();
  m.answer = sendTx(p).then((a) => ((m.answered = performance.now()), a));
  return m.answer;
};
const road = { sendCreateOrder: () => tx.sendCreateOrder(order), sendCancelOrder: () => tx.sendCancelOrder({ accountIndex: ACCOUNT, marketId: 1, orderId: 9 }) };
console.log(`\nbuilder call to settled result, loopback stand-in (${ROUNDS} rounds each)`);
for (const [name, run] of Object.entries(road)) {
  for (const k of Object.keys(split)) split[k] = [];
  for (let i = 0; i < ROUNDS + 20; i++) {
    const m = (current = { start: performance.now() });
    await run();
    m.settled = performance.now();
    await m.answer;
    if (i < 20) continue;
    split.signing.push(m.posted - m.start);
    split.posting.push(m.answered - m.posted);
    split.confirmation.push(m.settled - m.posted);
    split.total.push(m.settled - m.start);
  }
  for (const [part, samples] of Object.entries(split)) row(`${name}: ${part}`, samples);
}
server.close();

// A local exchange of its own on free ports, when it is built: can it take transactions?
const { localExchangeBuilt, startOwnExchange } = await import('./orderPage.mjs');
const exchange = localExchangeBuilt() ? await startOwnExchange() : undefined;
const origin = exchange?.origin ?? 'the local exchange';
try {
  if (!exchange) throw new Error('not built');
  const probe = await realFetch(`${origin}/api/v1/sendTx`, { method: 'POST', body: new URLSearchParams({ tx_type: '14', tx_info: '{}' }) });
  console.log(
    probe.status === 501
      ? `\nlocal exchange at ${origin}: sendTx answers 501 (it does not verify or execute signed transactions yet); figures above use the stand-in`
      : `\nlocal exchange at ${origin} takes transactions (status ${probe.status}); run the browser suite e2e/tx-submission.e2e.ts for the end-to-end road`,
  );
} catch {
  console.log(`\nno local exchange (not built, or it did not answer); figures above use the stand-in`);
} finally {
  await exchange?.stop();
}
process.exit(0);
