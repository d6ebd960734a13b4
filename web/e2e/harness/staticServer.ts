import { createServer, type IncomingMessage, type Server, type ServerResponse } from 'node:http';
import { readFile, stat } from 'node:fs/promises';
import { extname, join, normalize, resolve } from 'node:path';
import { BUILT_CHAIN_PORT, BUILT_EXCHANGE_PORT, CHAIN_PORT, EXCHANGE_PORT, OTHER_CHAIN_OFFSETS } from './exchange';
import { BUILT_SERVICES_PORT, SERVICES_PORT } from './services';

const TYPES: Record<string, string> = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.json': 'application/json',
  '.wasm': 'application/wasm',
  '.svg': 'image/svg+xml',
  '.png': 'image/png',
  '.mp3': 'audio/mpeg',
  '.woff2': 'font/woff2',
};

/** The e2e front end this run serves (E2E_DIST names another build folder under web/). */
export const E2E_DIST = resolve(__dirname, '../..', process.env.E2E_DIST ?? 'dist-e2e');

// The built addresses of the exchange, the chains and the devnet services, each with this worker's.
const MOVES = new Map(
  [
    [BUILT_EXCHANGE_PORT, EXCHANGE_PORT],
    [BUILT_CHAIN_PORT, CHAIN_PORT],
    ...Object.values(OTHER_CHAIN_OFFSETS).map((offset) => [BUILT_EXCHANGE_PORT + offset, EXCHANGE_PORT + offset]),
    [BUILT_SERVICES_PORT, SERVICES_PORT],
  ].map(([built, worker]) => [`127.0.0.1:${built}`, `127.0.0.1:${worker}`]),
);
// All at once, so a worker's port that equals another built port is not moved twice.
const BUILT = new RegExp(`${[...MOVES.keys()].map((a) => a.replace(/\./g, '\\.')).join('|')}(?!\\d)`, 'g');

// Points a built page at this worker's exchange, chain and services instead of the ports it was built with.
function retarget(file: string, body: Buffer): Buffer {
  if (BUILT_EXCHANGE_PORT === EXCHANGE_PORT || !/\.(js|html)$/.test(file)) return body;
  const text = body.toString('utf8');
  const moved = text.replace(BUILT, (address) => MOVES.get(address)!);
  return moved === text ? body : Buffer.from(moved);
}

export interface StaticServer {
  url: string;
  /** Paths answered 404 from now on (e.g. "/version.json"). */
  hide(path: string): void;
  close(): Promise<void>;
}

/** Serves a built front end on loopback the way the host does: unknown paths get index.html. */
export async function serveDist(dir = E2E_DIST): Promise<StaticServer> {
  const hidden = new Set<string>();
  const root = resolve(dir);
  const answer = async (req: IncomingMessage, res: ServerResponse) => {
    const path = decodeURIComponent(new URL(req.url ?? '/', 'http://x').pathname);
    if (hidden.has(path)) {
      res.writeHead(404).end();
      return;
    }
    let file = normalize(join(root, path));
    if (!file.startsWith(root)) file = join(root, 'index.html');
    try {
      if (!(await stat(file)).isFile()) throw new Error('not a file');
    } catch {
      file = join(root, 'index.html');
    }
    const body = retarget(file, await readFile(file));
    res.writeHead(200, { 'content-type': TYPES[extname(file)] ?? 'application/octet-stream', 'cache-control': 'no-cache' });
    res.end(req.method === 'HEAD' ? undefined : body);
  };
  // A file that cannot be read (a build half written) is a 500 the test sees, not a hung request.
  const server: Server = createServer((req, res) => {
    answer(req, res).catch((error: unknown) => res.writeHead(500).end(String(error)));
  });
  await new Promise<void>((ok) => server.listen(0, '127.0.0.1', ok));
  const { port } = server.address() as { port: number };
  return {
    url: `http://localhost:${port}`,
    hide: (p) => hidden.add(p),
    close: () => new Promise((ok) => server.close(() => ok())),
  };
}
