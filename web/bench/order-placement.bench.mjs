// Order placement latency in headless Chromium: click on the place-order button -> sendTx
// request, and click -> final toast on screen. Signing runs in the real signer module when
// signer.wasm is built (else an instant stand-in); the transport is a stand-in that confirms
// each post on the next task, until the local exchange takes signed transactions.
// With --exchange the page places against a local exchange of its own on loopback instead
// (real transport, account_tx pushes from its stream).
//   node bench/order-placement.bench.mjs [--runs N] [--fake-signer] [--exchange]
import { chromium } from 'playwright-core';
import { figure } from '../../scripts/bench-figures.mjs';
import { buildOrderPage, findSignerWasm, localExchangeBuilt, serveOrderPage, startOwnExchange } from './orderPage.mjs';

const args = process.argv.slice(2);
const runs = Number(args[args.indexOf('--runs') + 1]) || 200;
const wasm = args.includes('--fake-signer') ? undefined : findSignerWasm();

const onExchange = args.includes('--exchange');
if (onExchange && (!wasm || !localExchangeBuilt())) throw new Error('--exchange needs signer.wasm and the local exchange built');
const exchange = onExchange ? await startOwnExchange() : undefined;
const site = await serveOrderPage(await buildOrderPage(wasm, exchange));
const browser = await chromium.launch({
  executablePath: process.env.CHROMIUM_PATH ?? '/usr/bin/chromium',
  args: ['--headless', '--no-sandbox', '--disable-gpu', '--no-first-run', '--disable-background-networking'],
});
try {
  const page = await browser.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(e.message));
  page.on('console', (m) => process.env.BENCH_DEBUG && console.log('page:', m.text()));
  await page.goto(site.url);
  await page.waitForFunction(() => !!document.getElementById('place-order-button'), null, { timeout: 15_000 }).catch(() => {
    throw new Error(`page did not render: ${errors.join('; ')}`);
  });
  await page.evaluate((n) => window.bench.run(n), 20); // warm-up
  const samples = await page.evaluate((n) => window.bench.run(n), runs);
  const sorted = (xs) => [...xs].sort((a, b) => a - b);
  const q = (s, p) => s[Math.min(s.length - 1, Math.floor(p * s.length))];
  const stat = (xs) => {
    const s = sorted(xs);
    return `median ${q(s, 0.5).toFixed(2)} ms, p95 ${q(s, 0.95).toFixed(2)} ms, min ${s[0].toFixed(2)} ms`;
  };
  figure('order placement: click to sendTx request (median)', q(sorted(samples.map((x) => x.send)), 0.5), 'ms');
  figure('order placement: click to final toast (median)', q(sorted(samples.map((x) => x.toast)), 0.5), 'ms');
  const failed = await page.evaluate(() => window.orderPage.failures?.length ?? 0);
  console.log(`order placement, ${runs} limit orders, ${wasm ? 'signer.wasm' : 'instant stand-in signer'}, ${exchange ? 'local exchange on loopback' : 'stand-in transport'}${failed ? `, ${failed} refused` : ''}`);
  console.log(`  click -> sendTx request : ${stat(samples.map((x) => x.send))}`);
  console.log(`  click -> final toast    : ${stat(samples.map((x) => x.toast))}`);
  const waits = (await page.evaluate(() => window.orderPage.nonceWaits)).slice(-runs);
  if (waits.length) console.log(`  of which nextNonce     : ${stat(waits)}`);
} finally {
  await browser.close();
  site.close();
  await exchange?.stop();
}
