// Which front-end folder may import which: data flows one way, from the trading math up to the pages.
// Every relative import of the source files is checked against the tables below; a new arrow the wrong
// way fails `make test` rather than growing into a cycle.

/** Folder -> the folders its files may import (besides their own). */
const MAY_IMPORT = {
  trading: [],
  core: ['trading'],
  api: ['core', 'trading'],
  stream: ['core', 'api', 'trading'],
  tx: ['core', 'api', 'trading', 'stream'],
  app: ['core', 'api', 'stream', 'trading', 'tx'],
  // The strategy engine sits between the transaction layer and the screens that offer it.
  strategy: ['core', 'api', 'stream', 'trading', 'tx', 'app'],
  // The chart kit stands where a licensed library would: it knows nothing of the client but the
  // bar arithmetic below the store.
  charting_library: ['trading'],
  pages: ['core', 'api', 'stream', 'trading', 'tx', 'app', 'charting_library', 'strategy'],
};

/** The frame shows pages only from its route table and its root mounts (the wallet layer's loader, which
 * starts the wallet area's runtime after the first screen, is one; the route table's early request for
 * the trade screen's chunk is another). */
const APP_FILES_THAT_MOUNT_PAGES = [
  'app/routes/pages.tsx',
  'app/routes/openingChunk.ts',
  'app/layout/RootLayout.tsx',
  'app/layout/RootComponents.tsx',
  'app/session/walletLayer.ts',
];

// Page areas: what several areas share lives in web/app (the gates, the share-card stores, the table
// tabs and cards, the copy rows, the market rows, the account styles). An area that shows another's
// screens takes them from that area's face, its index.ts (and dialogs.ts for what loads on first
// opening), never from its inner files.
const PAGE_AREA_MAY_IMPORT = {
  // The composition root of the trade page: it lays out the order entry and the account tables beside
  // its own book and chart.
  trade: ['order-entry', 'portfolio'],
  // The pool pages are the account tables pointed at a pool: they take the portfolio's tables, not a
  // shared kit.
  pools: ['portfolio'],
};

/** The files of an area that others may import. */
const FACES = ['index.ts', 'dialogs.ts'];

/** Imports that leave web/: the local wallet, checkout kit and login kit of development builds. */
const OUTSIDE_WEB = {
  'pages/wallet/config/devnetWallet.ts': ['../devnet/wallet/'],
  'pages/funds/checkout/checkoutKit.ts': ['../devnet/checkout/'],
  'app/session/loginKit.ts': ['../devnet/login/'],
};

// Tests, their helpers (test*.ts), harness folders (testing/, devHarness/), e2e and bench drive whole
// features and may import anything; production files may not import them.
const HARNESS = String.raw`(\.test\.tsx?$|(^|/)test[A-Z][^/]*\.tsx?$|(^|/)(testing|devHarness)/)`;

const escape = (text) => text.replace(/[.*+?^${}()|[\]\\]/g, '\\$&');
const anyOf = (prefixes) => `^(${prefixes.map(escape).join('|')})`;
const folders = (names) => names.map((name) => `${name}/`);
// Only the source's own relative imports count; packages are knip's business.
const local = { dependencyTypes: ['local'] };

const layerRules = Object.entries(MAY_IMPORT).map(([layer, allowed]) => ({
  name: `${layer}-layer`,
  comment: `${layer} may import only ${[layer, ...allowed].join(', ')}`,
  severity: 'error',
  from: { path: `^${layer}/`, pathNot: HARNESS },
  // The frame's imports of pages are the mount rule's.
  to: { ...local, pathNot: [anyOf(folders([layer, ...allowed, ...(layer === 'app' ? ['pages'] : [])])), '^\\.\\./', '^node_modules/'] },
}));

const exceptionAreas = Object.keys(PAGE_AREA_MAY_IMPORT);
const facesOf = (area) => FACES.map((face) => `pages/${area}/${face}`);
const pageAreaRules = [
  {
    name: 'page-areas',
    comment: 'a page area imports no other page area',
    severity: 'error',
    from: { path: `^pages/(?!${exceptionAreas.join('/|')}/)([^/]+)/`, pathNot: HARNESS },
    to: { ...local, path: '^pages/', pathNot: '^pages/$1/' },
  },
  ...Object.entries(PAGE_AREA_MAY_IMPORT).map(([area, allowed]) => ({
    name: `page-area-${area}`,
    comment: `pages/${area} imports other page areas only through the faces of those its list names`,
    severity: 'error',
    from: { path: `^pages/${area}/`, pathNot: HARNESS },
    to: { ...local, path: '^pages/', pathNot: anyOf([`pages/${area}/`, ...allowed.flatMap(facesOf)]) },
  })),
];

module.exports = {
  forbidden: [
    ...layerRules,
    {
      name: 'app-mounts-pages',
      comment: 'app imports pages only in its route table and root mounts',
      severity: 'error',
      from: { path: '^app/', pathNot: [HARNESS, anyOf(APP_FILES_THAT_MOUNT_PAGES)] },
      to: { ...local, path: '^pages/' },
    },
    ...pageAreaRules,
    {
      name: 'no-harness-in-production',
      comment: 'production code imports a test harness',
      severity: 'error',
      from: { pathNot: [HARNESS, '^(e2e|bench)/'] },
      to: { ...local, path: HARNESS },
    },
    {
      name: 'stays-in-web',
      comment: 'import leaves web/',
      severity: 'error',
      from: { pathNot: [HARNESS, '^(e2e|bench)/', anyOf(Object.keys(OUTSIDE_WEB))] },
      to: { ...local, path: '^\\.\\./' },
    },
    ...Object.entries(OUTSIDE_WEB).map(([file, allowed]) => ({
      name: `stays-in-web-${file}`,
      comment: 'import leaves web/',
      severity: 'error',
      from: { path: anyOf([file]) },
      to: { ...local, path: '^\\.\\./', pathNot: anyOf(allowed) },
    })),
  ],
  options: {
    doNotFollow: { path: 'node_modules' },
    exclude: { path: '^(node_modules|dist[^/]*|public|test-results)/' },
    tsConfig: { fileName: 'tsconfig.json' },
    tsPreCompilationDeps: true,
    enhancedResolveOptions: { extensions: ['.ts', '.tsx', '.mts', '.mjs', '.js', '.json'] },
  },
};
