// Builds the browser-test page of the wallet features with the e2e settings (devnet wallet on,
// exchange on the test port) into a folder that serveDist can serve. Node-side only.
import react from '@vitejs/plugin-react';
import { mkdirSync, writeFileSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { build } from 'vite';

const WEB = resolve(__dirname, '../../..');

export async function buildWalletHarness(outDir: string, mode = 'e2e'): Promise<string> {
  mkdirSync(outDir, { recursive: true });
  await build({
    root: WEB,
    configFile: false,
    envDir: WEB,
    mode,
    logLevel: 'error',
    plugins: [react()],
    build: {
      outDir,
      emptyOutDir: true,
      sourcemap: false,
      rollupOptions: { input: resolve(__dirname, 'harnessMain.ts'), output: { entryFileNames: 'harness.js', format: 'es' } },
    },
  });
  writeFileSync(
    join(outDir, 'index.html'),
    '<!doctype html><html><head><meta charset="utf-8"><script>window.global = window</script></head>' +
      '<body><div id="root"></div><script type="module" src="/harness.js"></script></body></html>',
  );
  return outDir;
}
