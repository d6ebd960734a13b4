import { execSync } from 'node:child_process';
import { rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import type { EmittedAsset, GetManualChunk, OutputOptions } from 'rollup';
import { loadEnv } from 'vite';
import { defineConfig, type Plugin } from 'vitest/config';
import react from '@vitejs/plugin-react';
import tailwindcss from '@tailwindcss/vite';
import autoprefixer from 'autoprefixer';

/** Writes /version.json, the record the page reads at start and polls for new builds. */
function versionRecord(): Plugin {
  let commitHash = 'unknown';
  try {
    commitHash = execSync('git rev-parse HEAD', { stdio: ['ignore', 'pipe', 'ignore'] })
      .toString()
      .trim();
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
 * Settings a release cannot do without: without them the page would send its calls to its own
 * origin, the desktop host's file server. The authentication token rides on every call and in the
 * stream's address, so only secure schemes are taken.
 */
const RELEASE_SETTINGS: ReadonlyArray<[name: string, scheme: string, what: string]> = [
  ['VITE_EXCHANGE_ORIGIN', 'https:', "the exchange's REST origin, e.g. https://api.example.com"],
  ['VITE_STREAM_URL', 'wss:', "the exchange's stream address, e.g. wss://api.example.com/stream"],
];

/** Stops a production build that lacks a release setting, naming it. */
function missingReleaseSettings(env: Record<string, string | undefined>): string[] {
  return RELEASE_SETTINGS.flatMap(([name, scheme, what]) => {
    const value = env[name]?.trim();
    if (!value) return [`${name} is not set: ${what}`];
    let protocol = '';
    try {
      protocol = new URL(value).protocol;
    } catch {
      /* reported below */
    }
    return protocol === scheme ? [] : [`${name} must be a ${scheme}// address (${what}), not "${value}"`];
  });
}

function releaseSettings(): Plugin {
  return {
    name: 'release-settings',
    apply: 'build',
    config(_, { mode }) {
      if (mode !== 'production') return;
      const missing = missingReleaseSettings(loadEnv(mode, process.cwd(), 'VITE_'));
      if (missing.length)
        throw new Error(`a release needs its settings (web/.env.production or the environment):\n  ${missing.join('\n  ')}`);
    },
  };
}

/**
 * Start-up code in a few chunks instead of one. The page parses each script on a thread of its
 * own, and a single 1.7 MB entry kept it waiting on one long parse before anything ran.
 *
 * Which modules start-up needs is what the bundler itself puts in the entry when left alone, so
 * the bundle is first laid out as usual into a throwaway output (written nowhere), and only the
 * entry's modules are then grouped. Grouping by package alone would drag in the parts of a
 * library that only a route uses, through the library's index.
 */
const STARTUP_GROUPS: ReadonlyArray<[name: string, pattern: RegExp]> = [
  ['startup-react', /\/node_modules\/(react|react-dom|scheduler|react-router)\//],
  ['startup-libraries', /\/node_modules\//],
  ['startup-reference-data', /\/trading\/referenceData\/[^/]+\.data\.ts$/],
];

function startupChunks(): { plugin: Plugin; outputs: OutputOptions[] } {
  const probeDir = join(tmpdir(), `quorlin-startup-probe-${process.pid}`);
  let entryModules: ReadonlySet<string> | null = null;
  const emittedOnce: Array<EmittedAsset & { fileName: string }> = [];
  const plugin: Plugin = {
    name: 'startup-chunks',
    apply: 'build',
    generateBundle(options, bundle) {
      if (options.dir !== probeDir) {
        // Files other plugins emit only once (the workers' bundles) went to the probe: the real
        // layout gets those it refers to.
        const code = Object.values(bundle)
          .map((file) => (file.type === 'chunk' ? file.code : ''))
          .join('\n');
        for (const asset of emittedOnce) if (!bundle[asset.fileName] && code.includes(asset.fileName)) this.emitFile(asset);
        return;
      }
      const entry = Object.values(bundle).find((file) => file.type === 'chunk' && file.isEntry);
      entryModules = new Set(entry?.type === 'chunk' ? entry.moduleIds : []);
      for (const file of Object.values(bundle))
        if (file.type === 'asset') emittedOnce.push({ type: 'asset', fileName: file.fileName, source: file.source });
      for (const file of Object.keys(bundle)) delete bundle[file];
    },
    closeBundle() {
      rmSync(probeDir, { recursive: true, force: true });
    },
  };
  const manualChunks: GetManualChunk = (id) => {
    if (!entryModules) throw new Error('the start-up layout was not taken before the real one');
    if (!entryModules.has(id)) return undefined;
    return STARTUP_GROUPS.find(([, pattern]) => pattern.test(id))?.[0];
  };
  // Outputs are generated in order: the probe's layout is known before the real one is cut.
  return { plugin, outputs: [{ dir: probeDir, sourcemap: false }, { manualChunks }] };
}

const startup = startupChunks();

/**
 * The engines the main sheet is written for by the utility engine; every other sheet gets the
 * same prefixes here. WebKitGTK, the desktop host's engine, drops a `text-decoration` shorthand
 * with more than one value unless the prefixed form stands beside it.
 */
const CSS_TARGETS = ['chrome >= 111', 'safari >= 16.4', 'ios_saf >= 16.4', 'firefox >= 128'];

export default defineConfig({
  plugins: [releaseSettings(), react(), tailwindcss(), versionRecord(), preloadTextFont(), startup.plugin],
  css: { postcss: { plugins: [autoprefixer({ overrideBrowserslist: CSS_TARGETS })] } },
  // A JSON file becomes one string that is parsed, not a module with one export per key: the
  // English texts as named exports cost half as much again on the wire and take longer to parse.
  json: { namedExports: false, stringify: true },
  resolve: {
    alias: [
      // The grid's resize handles ask for the drag library through `require`, which resolves to its
      // CommonJS build, while the grid imports its module build: the trade screen carried both.
      {
        find: /^react-draggable$/,
        replacement: fileURLToPath(new URL('./node_modules/react-draggable/build/cjs/cjs.mjs', import.meta.url)),
      },
    ],
  },
  build: {
    outDir: 'dist',
    emptyOutDir: true,
    sourcemap: process.env.QUORLIN_SOURCEMAP === '1',
    chunkSizeWarningLimit: 4096,
    rollupOptions: {
      output: startup.outputs,
      // React's component wrappers only build a value; read as calls with effects they kept every
      // wrapped component of a kit's index (and what it imports) in the start-up script, used or not.
      treeshake: { manualPureFunctions: ['memo', 'forwardRef', 'createContext', 'lazy'] },
    },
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
