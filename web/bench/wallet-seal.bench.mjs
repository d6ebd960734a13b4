// Device-link sealing cost in headless Chromium: PBKDF2-SHA-256 (600,000 iterations) to an
// AES-GCM key, then encrypting (seal) or decrypting (open) a seed-sized text. The page runs
// the client's own sealing module, served from a loopback origin (a secure context).
//   node bench/wallet-seal.bench.mjs [--runs N]
import { readFileSync } from 'node:fs';
import { createServer } from 'node:http';
import { resolve } from 'node:path';
import { transform } from 'esbuild';
import { chromium } from 'playwright-core';
import { figure } from '../../scripts/bench-figures.mjs';

const WEB = resolve(import.meta.dirname, '..');
const args = process.argv.slice(2);
const runs = Number(args[args.indexOf('--runs') + 1]) || 9;

const source = readFileSync(resolve(WEB, 'pages/wallet/deviceLink/sealing.ts'), 'utf8');
const { code } = await transform(source, { loader: 'ts', format: 'esm' });
const page = '<!doctype html><meta charset="utf-8"><title>seal bench</title>';
const server = createServer((req, res) => {
  if (req.url === '/sealing.js') res.writeHead(200, { 'content-type': 'text/javascript' }).end(code);
  else res.writeHead(200, { 'content-type': 'text/html' }).end(page);
});
await new Promise((ok) => server.listen(0, '127.0.0.1', ok));
const origin = `http://localhost:${server.address().port}`;

const browser = await chromium.launch({
  executablePath: process.env.CHROMIUM_PATH ?? '/usr/bin/chromium',
  args: ['--headless', '--no-sandbox', '--disable-gpu', '--no-first-run', '--disable-background-networking'],
});
try {
  const tab = await browser.newPage();
  await tab.goto(`${origin}/`);
  const times = await tab.evaluate(async (n) => {
    const m = await import('/sealing.js');
    const seed = '0x' + 'ab'.repeat(130); // a seed is twice a 132-character signature
    const code = 'Qx7kP2mN9z';
    const t = 1_700_000_000;
    const salt = await m.makeDeviceLinkSalt('Register Quorlin Account');
    const seal = [];
    const open = [];
    await m.openDeviceLinkSecret(await m.sealDeviceLinkSecret(seed, code, t, salt), code, t, salt); // warm-up
    for (let i = 0; i < n; i++) {
      let start = performance.now();
      const sealed = await m.sealDeviceLinkSecret(seed, code, t, salt);
      seal.push(performance.now() - start);
      start = performance.now();
      const back = await m.openDeviceLinkSecret(sealed, code, t, salt);
      open.push(performance.now() - start);
      if (back !== seed) throw new Error('round trip failed');
    }
    return { seal, open, iterations: m.PBKDF2_ITERATIONS };
  }, runs);
  const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
  figure('device-link seal (median)', median(times.seal), 'ms');
  figure('device-link open (median)', median(times.open), 'ms');
  const stats = (xs) => {
    const s = [...xs].sort((a, b) => a - b);
    return `median ${s[Math.floor(s.length / 2)].toFixed(1)} ms, min ${s[0].toFixed(1)} ms, max ${s[s.length - 1].toFixed(1)} ms`;
  };
  console.log(`device-link sealing, PBKDF2-SHA-256 x ${times.iterations}, ${runs} runs, headless Chromium ${browser.version()}`);
  console.log(`  seal (derive + encrypt): ${stats(times.seal)}`);
  console.log(`  open (derive + decrypt): ${stats(times.open)}`);
  console.log(`  a link seals two values (seed and public key) and the receiver opens two, in parallel`);
} finally {
  await browser.close();
  server.close();
}
