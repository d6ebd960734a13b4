// Builds the web/tx test page (one script, the page and signer.wasm) into a folder that the
// e2e harness's static server can serve.
import { copyFileSync, mkdirSync, mkdtempSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { build } from 'esbuild';

const here = dirname(fileURLToPath(import.meta.url));

export async function buildTxPage(wasmPath, env = {}) {
  const dir = mkdtempSync(join(tmpdir(), 'tx-page-'));
  mkdirSync(dir, { recursive: true });
  await build({
    entryPoints: [join(here, 'txPage.entry.ts')],
    outfile: join(dir, 'tx.js'),
    bundle: true,
    format: 'iife',
    target: 'es2022',
    platform: 'browser',
    logLevel: 'silent',
    define: {
      'import.meta.env': JSON.stringify({ BASE_URL: '/', ...env }),
      'process.env.NODE_ENV': '"production"',
    },
  });
  writeFileSync(join(dir, 'index.html'), '<!doctype html><meta charset="utf-8"><title>tx</title><script src="/tx.js"></script>');
  copyFileSync(wasmPath, join(dir, 'signer.wasm'));
  return dir;
}
