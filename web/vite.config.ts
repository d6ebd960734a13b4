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

/**
 * Preloads the text font from the page itself: found only through the style sheet, it would
 * arrive after the first layout, which then lays out twice (system fallback, then the swap) and
 * pays the system font lookup on the way.
 */
function preloadTextFont(): Plugin {
  return {
    name: 'preload-text-font',
    apply: 'build',
    transformIndexHtml: {
      order: 'post',
      handler(_html, context) {
        const fonts = Object.keys(context.bundle ?? {}).filter((file) => /(^|\/)Inter-Regular-[^/]*\.woff2$/.test(file));
        return fonts.map((file) => ({
          tag: 'link',
          attrs: { rel: 'preload', href: `/${file}`, as: 'font', type: 'font/woff2', crossorigin: '' },
          injectTo: 'head' as const,
        }));
      },
    },
  };
}

export default defineConfig({
  plugins: [react(), tailwindcss(), versionRecord(), preloadTextFont()],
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
