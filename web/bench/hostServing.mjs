// Serving a built front end as the desktop host serves it, for the page benchmarks: every file
// kept Brotli-compressed in memory and decompressed anew for each request, unknown paths
// answered with the page; and the minimal React page those benchmarks take as their peer.
import { existsSync, mkdtempSync, readFileSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { createServer } from 'node:http';
import { tmpdir } from 'node:os';
import { extname, join, normalize, resolve } from 'node:path';
import { brotliCompressSync, brotliDecompressSync, constants } from 'node:zlib';
import { build } from 'esbuild';

const WEB = resolve(import.meta.dirname, '..');
const TYPES = {
  '.html': 'text/html',
  '.js': 'text/javascript',
  '.css': 'text/css',
  '.json': 'application/json',
  '.mp3': 'audio/mpeg',
  '.wasm': 'application/wasm',
  '.svg': 'image/svg+xml',
  '.png': 'image/png',
  '.woff2': 'font/woff2',
};
const BUILT_ADDRESS = '127.0.0.1:8790'; // web/.env.devnet points the dist build here

/**
 * Serves `dir` on a free loopback port. With `exchangeAddress` (host:port) the built exchange
 * address in scripts and the page is pointed there (once, before a file is stored).
 * `wireBytes(url)` is what that answer costs on the wire Brotli-compressed (q11, as stored).
 * With `brotliOnTheWire` a request that accepts "br" gets the stored stream as it is, as the web
 * edition's server sends it, instead of the decompressed file.
 */
export function serveLikeTheHost(dir, { exchangeAddress, brotliOnTheWire = false } = {}) {
  const root = resolve(dir);
  const stored = new Map();
  const fileOf = (url) => {
    const file = normalize(join(root, decodeURIComponent(new URL(url, 'http://x').pathname)));
    return file.startsWith(root) && existsSync(file) && statSync(file).isFile() ? file : join(root, 'index.html');
  };
  const storedOf = (file) => {
    if (!stored.has(file)) {
      let body = readFileSync(file);
      if (exchangeAddress && /\.(js|html)$/.test(file))
        body = Buffer.from(body.toString('utf8').split(BUILT_ADDRESS).join(exchangeAddress));
      stored.set(file, brotliCompressSync(body, { params: { [constants.BROTLI_PARAM_QUALITY]: 11 } }));
    }
    return stored.get(file);
  };
  const server = createServer((req, res) => {
    const file = fileOf(req.url);
    const headers = { 'content-type': TYPES[extname(file)] ?? 'application/octet-stream', 'cache-control': 'no-cache' };
    if (brotliOnTheWire && /\bbr\b/.test(req.headers['accept-encoding'] ?? '')) {
      res.writeHead(200, { ...headers, 'content-encoding': 'br', vary: 'accept-encoding' });
      return res.end(storedOf(file));
    }
    res.writeHead(200, headers);
    res.end(brotliDecompressSync(storedOf(file)));
  });
  return new Promise((ok) =>
    server.listen(0, '127.0.0.1', () =>
      ok({
        origin: `http://localhost:${server.address().port}`,
        wireBytes: (url) => storedOf(fileOf(url)).length,
        close: () => new Promise((done) => server.close(() => done())),
      }),
    ),
  );
}

/** Builds the minimal React page (one component rendered into the root, production build) into a new folder. */
export async function buildMinimalReactPage() {
  const dir = mkdtempSync(join(tmpdir(), 'minimal-react-'));
  writeFileSync(
    join(dir, 'main.jsx'),
    "import { createRoot } from 'react-dom/client';\n" +
      'function App() { return <main data-testid="minimal"><h1>Quorlin</h1><p>A minimal page.</p></main>; }\n' +
      "createRoot(document.getElementById('root')).render(<App />);\n",
  );
  await build({
    entryPoints: [join(dir, 'main.jsx')],
    outfile: join(dir, 'main.js'),
    bundle: true,
    format: 'esm',
    minify: true,
    jsx: 'automatic',
    define: { 'process.env.NODE_ENV': '"production"' },
    nodePaths: [join(WEB, 'node_modules')],
    logLevel: 'silent',
  });
  rmSync(join(dir, 'main.jsx'));
  writeFileSync(
    join(dir, 'index.html'),
    '<!doctype html><html lang="en"><meta charset="utf-8"><meta name="viewport" content="width=device-width, initial-scale=1"><title>Quorlin</title><div id="root"></div><script type="module" src="/main.js"></script></html>',
  );
  return { dir, remove: () => rmSync(dir, { recursive: true, force: true }) };
}
