import { execSync } from 'node:child_process';
import { defineConfig, type Plugin } from 'vitest/config';
import react from '@vitejs/plugin-react';
import tailwindcss from '@tailwindcss/vite';

/** Writes /version.json, the record the page reads at start and polls for new builds. */
function versionRecord(): Plugin {
  let commitHash = 'unknown';
  try {
    commitHash = execSync('git rev-parse HEAD', { stdio: ['ignore', 'pipe', 'ignore'] }).toString().trim();
  } catch {
    /* not a checkout: the page shows "unknown" */
  }
  return {
    name: 'version-record',
    apply: 'build',
    generateBundle() {
      const record = { commitHash, buildDate: new Date().toISOString() };
      this.emitFile({ type: 'asset', fileName: 'version.json', source: JSON.stringify(record) });
    },
  };
}

export default defineConfig({
  plugins: [react(), tailwindcss(), versionRecord()],
  build: {
    outDir: 'dist',
    emptyOutDir: true,
    sourcemap: process.env.QUORLIN_SOURCEMAP === "1",
    chunkSizeWarningLimit: 4096,
  },
  server: { port: 3000, strictPort: true },
  test: {
    globals: true,
    environment: 'node',
    include: ['**/*.test.{ts,tsx}'],
    exclude: ['node_modules/**', 'dist/**', 'e2e/**'],
    setupFiles: ['./vitest.setup.ts'],
  },
});
