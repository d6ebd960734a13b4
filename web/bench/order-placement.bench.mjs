// Order placement latency in headless Chromium: click on the place-order button -> sendTx
// request, and click -> final toast on screen. Signing runs in the real signer module when
// signer.wasm is built (else an instant stand-in); the transport is a stand-in that confirms
// each post on the next task, until the local exchange takes signed transactions.
// With --exchange the page places against a local exchange of its own on loopback instead
// (real transport, account_tx pushes from its stream).
// Then the median of each step between the click and the toast, with its share.
// --pace MS leaves MS between placements (a person's pace, with fewer earlier toasts on screen);
// by default they follow each other at once.
//   node bench/order-placement.bench.mjs [--runs N] [--fake-signer] [--exchange] [--pace MS]
import { chromium } from 'playwright-core';
import { figure } from '../../scripts/bench-figures.mjs';
import { buildOrderPage, findSignerWasm, localExchangeBuilt, serveOrderPage, startOwnExchange } from './orderPage.mjs';

const args = process.argv.slice(2);
// The moments a placement passes (benchPage.entry.tsx), with what happens before each.
const STEPS = [
  ['nonceAsked', 'form, checks and builder'],
  ['nonceAnswered', 'nonce request'],
  ['signing', 'builder after the nonce'],
  ['signed', 'signing'],
  ['posted', 'to the post'],
  ['postAnswered', 'REST round trip'],
  ['pushed', "stream's confirmation"],
  ['confirmed', 'transaction listeners'],
  ['toastSet', 'toast state'],
  ['frame', 'first frame'],
  ['toast', 'second frame (on screen)'],
];
const runs = Number(args[args.indexOf('--runs') + 1]) || 200;
const pace = args.includes('--pace') ? Number(args[args.indexOf('--pace') + 1]) || 0 : 0;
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
  await page
    .waitForFunction(() => !!document.getElementById('place-order-button'), null, { timeout: 15_000 })
    .catch(() => {
      throw new Error(`page did not render: ${errors.join('; ')}`);
    });
  await page.evaluate((n) => window.bench.run(n), 20); // warm-up
  const samples = await page.evaluate(([n, ms]) => window.bench.run(n, ms), [runs, pace]);
  const sorted = (xs) => [...xs].sort((a, b) => a - b);
  const q = (s, p) => s[Math.min(s.length - 1, Math.floor(p * s.length))];
  const stat = (xs) => {
    const s = sorted(xs);
    return `median ${q(s, 0.5).toFixed(2)} ms, p95 ${q(s, 0.95).toFixed(2)} ms, min ${s[0].toFixed(2)} ms`;
  };
  figure(
    `order placement: click to sendTx request (median${pace ? `, ${pace} ms apart` : ''})`,
    q(sorted(samples.map((x) => x.send)), 0.5),
    'ms',
  );
  figure(
    `order placement: click to final toast (median${pace ? `, ${pace} ms apart` : ''})`,
    q(sorted(samples.map((x) => x.toast)), 0.5),
    'ms',
  );
  // Judged at the 95th percentile against the local exchange; the anchor is the goal itself.
  if (exchange)
    figure(
      `order placement: click to final toast, local exchange (p95${pace ? `, ${pace} ms apart` : ''})`,
      q(sorted(samples.map((x) => x.toast)), 0.95),
      'ms',
      { name: 'goal', value: 40 },
    );
  const failed = await page.evaluate(() => window.orderPage.failures?.length ?? 0);
  console.log(
    `order placement, ${runs} limit orders, ${wasm ? 'signer.wasm' : 'instant stand-in signer'}, ${exchange ? 'local exchange on loopback' : 'stand-in transport'}${pace ? `, ${pace} ms apart` : ', back to back'}${failed ? `, ${failed} refused` : ''}`,
  );
  console.log(`  click -> sendTx request : ${stat(samples.map((x) => x.send))}`);
  console.log(`  click -> final toast    : ${stat(samples.map((x) => x.toast))}`);
  const waits = (await page.evaluate(() => window.orderPage.nonceWaits)).slice(-runs);
  if (waits.length) console.log(`  of which nextNonce     : ${stat(waits)}`);
  // Where the time goes: the moments each placement passed, in order, and the median of each
  // stretch between two of them with its share of the median click -> toast.
  const total = q(sorted(samples.map((x) => x.toast)), 0.5);
  let from = 'click';
  console.log('  step (from -> to)                              median     share');
  for (const [to, what] of STEPS) {
    const spans = samples
      .filter((x) => (to === 'toast' || x.steps[to] !== undefined) && (from === 'click' || x.steps[from] !== undefined))
      .map((x) => (to === 'toast' ? x.toast : x.steps[to]) - (from === 'click' ? 0 : x.steps[from]));
    if (!spans.length) continue;
    const m = q(sorted(spans), 0.5);
    console.log(
      `  ${`${what} (${from} -> ${to})`.padEnd(46)} ${m.toFixed(2).padStart(7)} ms ${((100 * m) / total).toFixed(0).padStart(5)} %`,
    );
    from = to;
  }
} finally {
  await browser.close();
  site.close();
  await exchange?.stop();
}
