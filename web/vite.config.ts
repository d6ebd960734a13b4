import { execSync } from 'node:child_process';
import { defineConfig, type Plugin } from 'vitest/config';
import react from '@vitejs/plugin-react';
import tailwindcss from '@tailwindcss/vite';
import type { GetManualChunk } from 'rollup';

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

/**
 * Start-up code in a few chunks instead of one. The page parses each script on a thread of its
 * own, and a single 1.7 MB entry kept the page waiting on one long parse before anything ran.
 * Only modules the entry reaches through static imports are grouped, so no route's own code
 * moves into start-up; the rest is chunked as usual.
 */
const STARTUP_GROUPS: ReadonlyArray<[name: string, pattern: RegExp]> = [
  ['startup-react', /\/node_modules\/(react|react-dom|scheduler|react-router)\//],
  ['startup-reference-data', /\/trading\/referenceData\/[^/]+\.data\.ts$/],
];

function startupChunks(): GetManualChunk {
  const reached = new Map<string, boolean>();
  const reachedFromEntry = (id: string, getInfo: Parameters<GetManualChunk>[1]['getModuleInfo'], path = new Set<string>()): boolean => {
    const known = reached.get(id);
    if (known !== undefined) return known;
    if (path.has(id)) return false; // a cycle: decided by another importer
    path.add(id);
    const info = getInfo(id);
    const result = !!info && (info.isEntry || info.importers.some((importer) => reachedFromEntry(importer, getInfo, path)));
    path.delete(id);
    if (result || path.size === 0) reached.set(id, result);
    return result;
  };
  return (id, { getModuleInfo }) => {
    const group = STARTUP_GROUPS.find(([, pattern]) => pattern.test(id));
    return group && reachedFromEntry(id, getModuleInfo) ? group[0] : undefined;
  };
}

export default defineConfig({
  plugins: [react(), tailwindcss(), versionRecord(), preloadTextFont()],
  build: {
    outDir: 'dist',
    emptyOutDir: true,
    sourcemap: process.env.QUORLIN_SOURCEMAP === "1",
    chunkSizeWarningLimit: 4096,
    rollupOptions: { output: { manualChunks: startupChunks() } },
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
