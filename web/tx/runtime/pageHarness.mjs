// A bare page that loads signer.wasm through the runtime object, served on loopback for
// the browser test and the benchmark. The runtime is bundled from its TypeScript sources.
import { createServer } from 'node:http';
import { readFileSync } from 'node:fs';
import { dirname } from 'node:path';
import { fileURLToPath } from 'node:url';
import { build } from 'esbuild';

const here = dirname(fileURLToPath(import.meta.url));

/** The runtime as one classic script that puts the runtime object on the window. */
async function bundleRuntime() {
  const out = await build({
    stdin: {
      contents: "import { installSignerRuntime } from './index'; installSignerRuntime(window);",
      resolveDir: here,
      loader: 'ts',
    },
    bundle: true,
    format: 'iife',
    target: 'es2022',
    write: false,
    logLevel: 'silent',
  });
  return out.outputFiles[0].text;
}

const PAGE = '<!doctype html><meta charset="utf-8"><title>signer</title><script src="/runtime.js"></script>';

export async function serveSignerPage(wasmPath) {
  const files = {
    '/': ['text/html; charset=utf-8', PAGE],
    '/runtime.js': ['text/javascript; charset=utf-8', await bundleRuntime()],
    '/signer.wasm': ['application/wasm', readFileSync(wasmPath)],
  };
  const server = createServer((req, res) => {
    const file = files[new URL(req.url ?? '/', 'http://x').pathname];
    if (!file) return void res.writeHead(404).end();
    res.writeHead(200, { 'content-type': file[0], 'cache-control': 'no-cache' }).end(file[1]);
  });
  await new Promise((ok) => server.listen(0, '127.0.0.1', ok));
  return {
    url: `http://127.0.0.1:${server.address().port}`,
    close: () => new Promise((ok) => server.close(() => ok())),
  };
}
