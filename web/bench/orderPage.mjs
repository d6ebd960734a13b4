// Builds and serves the order-entry page of the benchmark and the signing browser tests: the
// place button over a fixed form, real signer.wasm when built, a stand-in transport.
import { copyFileSync, existsSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { createServer } from 'node:http';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { build } from 'esbuild';

const WEB = resolve(import.meta.dirname, '..');

// QUORLIN_SIGNER_WASM / QUORLIN_DEVNET_EXCHANGE (set by scripts/bench) name other builds.
export const findSignerWasm = () =>
  [
    process.env.QUORLIN_SIGNER_WASM,
    join(WEB, 'dist-e2e/signer.wasm'),
    join(WEB, 'dist/signer.wasm'),
    resolve(WEB, '../build/wasm/signer/signer.wasm'),
  ]
    .filter(Boolean)
    .find(existsSync);

/**
 * Returns the page's folder; `wasm` is the signer module to use, or none for the instant stand-in.
 * With `exchange` ({origin, stream}) the page talks to that exchange instead of the stand-in.
 */
export async function buildOrderPage(wasm, exchange) {
  const dir = mkdtempSync(join(tmpdir(), 'order-page-'));
  if (wasm) copyFileSync(wasm, join(dir, 'signer.wasm'));
  const stubs = {};
  await build({
    entryPoints: [join(WEB, 'pages/order-entry/testing/benchPage.entry.tsx')],
    outfile: join(dir, 'page.js'),
    bundle: true,
    format: 'esm',
    target: 'es2022',
    platform: 'browser',
    jsx: 'automatic',
    minify: true,
    logLevel: 'silent',
    define: {
      'import.meta.env': JSON.stringify({
        BASE_URL: '/',
        ...(exchange ? { VITE_EXCHANGE_ORIGIN: exchange.origin, VITE_STREAM_URL: exchange.stream } : {}),
      }),
      'process.env.NODE_ENV': '"production"',
      __BENCH_WASM__: String(!!wasm),
      __BENCH_EXCHANGE_STREAM__: JSON.stringify(exchange?.stream ?? ''),
    },
    plugins: [
      {
        name: 'stand-ins',
        setup(b) {
          const stub = (filter, contents) => {
            stubs[filter.source] = contents;
            b.onResolve({ filter }, () => ({ path: filter.source, namespace: 'stub' }));
          };
          b.onLoad({ filter: /.*/, namespace: 'stub' }, (a) => ({ contents: stubs[a.path], loader: 'js' }));
          if (!wasm) {
            stub(
              /(^|\/)signerModule$/,
              'export const loadSignerModule = async () => {}; export const waitForSigner = async () => true; export const signerUsable = () => true; export const SIGNER_MODULE_URL = "";',
            );
          }
          // No account query and no deposit feature on this page.
          stub(
            /stream\/queries\/accountQueries$/,
            'export const useCurrentAccountRecord = () => ({ index: 5 }); export const useIsPublicPoolAccount = () => false; export const useL1Accounts = () => ({ data: undefined, isLoading: false });',
          );
          stub(/stream\/pools\/equity$/, 'export const useIsPoolFrozen = () => false;');
          stub(/wallet\/gate\/DepositCallToAction$/, 'export const DepositCallToAction = () => null;');
        },
      },
    ],
  });
  writeFileSync(
    join(dir, 'index.html'),
    '<!doctype html><meta charset="utf-8"><div id="root"></div><script type="module" src="/page.js"></script>',
  );
  return dir;
}

const TYPES = { '.js': 'text/javascript', '.wasm': 'application/wasm', '.html': 'text/html' };

/** Serves the folder on loopback. */
export async function serveOrderPage(dir) {
  const server = createServer((req, res) => {
    const name = req.url === '/page.js' || req.url === '/signer.wasm' ? req.url.slice(1) : 'index.html';
    res.writeHead(200, { 'content-type': TYPES[name.slice(name.lastIndexOf('.'))] });
    res.end(readFileSync(join(dir, name)));
  }).listen(0, '127.0.0.1');
  await new Promise((ok) => server.once('listening', ok));
  return {
    url: `http://127.0.0.1:${server.address().port}/`,
    close: () => {
      server.close();
      rmSync(dir, { recursive: true, force: true });
    },
  };
}

const EXCHANGE_BINARY = process.env.QUORLIN_DEVNET_EXCHANGE ?? resolve(WEB, '../build/devnet/exchange/quorlin-devnet-exchange');
export const localExchangeBuilt = () => existsSync(EXCHANGE_BINARY);

/** A local exchange of its own on free loopback ports; stops with `stop()`. */
export async function startOwnExchange(seed = 11) {
  const { spawn } = await import('node:child_process');
  const child = spawn(EXCHANGE_BINARY, ['--port', '0', '--control-port', '0', '--seed', String(seed)], {
    stdio: ['ignore', 'pipe', 'inherit'],
  });
  const ports = await new Promise((ok, fail) => {
    let seen = '';
    const timer = setTimeout(() => fail(new Error('local exchange did not start')), 15_000);
    child.stdout.on('data', (chunk) => {
      seen += chunk.toString();
      const m = /listening rest=(\d+) control=(\d+)/.exec(seen);
      if (m) {
        clearTimeout(timer);
        ok({ rest: Number(m[1]), control: Number(m[2]) });
      }
    });
    child.once('exit', (code) => fail(new Error(`local exchange exited with ${code}`)));
  });
  return {
    origin: `http://127.0.0.1:${ports.rest}`,
    stream: `ws://127.0.0.1:${ports.rest}/stream`,
    control: `http://127.0.0.1:${ports.control}`,
    stop: () => new Promise((ok) => (child.exitCode !== null ? ok() : (child.once('exit', ok), child.kill('SIGTERM')))),
  };
}
