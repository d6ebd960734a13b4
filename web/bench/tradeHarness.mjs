// Builds the client with the trade page in its route (e2e settings) into a folder served by the
// browser test and the benchmark, and serves it with index.html as the fallback.
import { copyFile, readFile, stat } from 'node:fs/promises';
import { createServer } from 'node:http';
import { dirname, extname, join, normalize, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

const webDir = resolve(dirname(fileURLToPath(import.meta.url)), '..');
export const HARNESS_DIR = '/tmp/quorlin-trade-harness';

/** `profiling` swaps in React's profiling renderer so that <Profiler> reports timings in a production build. */
export async function buildTradeHarness(outDir = HARNESS_DIR, { profiling = false } = {}) {
  const { build } = await import('vite');
  await build({
    root: webDir,
    mode: 'e2e',
    logLevel: 'warn',
    resolve: profiling ? { alias: [{ find: /^react-dom\/client$/, replacement: 'react-dom/profiling' }] } : undefined,
    build: {
      outDir,
      emptyOutDir: true,
      rollupOptions: { input: join(webDir, 'pages/trade/devHarness/index.html') },
    },
  });
  await copyFile(join(outDir, 'pages/trade/devHarness/index.html'), join(outDir, 'index.html'));
  return outDir;
}

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.wasm': 'application/wasm',
  '.json': 'application/json',
  '.svg': 'image/svg+xml',
};

// The e2e build's exchange address; `exchangeAddress` (host:port) replaces it in served scripts.
const BUILT_EXCHANGE_ADDRESS = '127.0.0.1:18790';

export async function serveHarness(dir = HARNESS_DIR, { exchangeAddress } = {}) {
  const root = resolve(dir);
  const retarget = (file, body) =>
    exchangeAddress && /\.(js|html)$/.test(file)
      ? Buffer.from(body.toString('utf8').split(BUILT_EXCHANGE_ADDRESS).join(exchangeAddress))
      : body;
  const server = createServer(async (req, res) => {
    const path = decodeURIComponent(new URL(req.url ?? '/', 'http://x').pathname);
    let file = normalize(join(root, path));
    if (!file.startsWith(root)) file = join(root, 'index.html');
    try {
      if (!(await stat(file)).isFile()) throw new Error('not a file');
    } catch {
      file = join(root, 'index.html');
    }
    res.writeHead(200, { 'content-type': TYPES[extname(file)] ?? 'application/octet-stream', 'cache-control': 'no-cache' });
    res.end(retarget(file, await readFile(file)));
  });
  await new Promise((ok) => server.listen(0, '127.0.0.1', ok));
  return { url: `http://localhost:${server.address().port}`, close: () => new Promise((ok) => server.close(() => ok())) };
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  console.log(await buildTradeHarness());
}
