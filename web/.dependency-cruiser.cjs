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

/** The frame shows pages only from its route table and its root mounts. */
const APP_FILES_THAT_MOUNT_PAGES = ['app/routes/pages.tsx', 'app/layout/RootLayout.tsx', 'app/layout/RootComponents.tsx'];

// Page areas: the trade screen composes its areas; what several areas share lives in web/app (the
// gates, the share-card stores, the table tabs and cards, the copy rows). The rest below still reach
// into a neighbour. An entry is an area or a path prefix inside one.
const PAGE_AREA_MAY_IMPORT = {
  trade: ['order-entry', 'portfolio', 'account/tradingMode/AccountTradingModeButton'],
  // The portfolio's action bar carries the trading-mode button, as the trade page's account panel does;
  // an asset row opens that asset's margined-amount form; the funds tables read the pending balance on
  // Ethereum and open the claim.
  portfolio: [
    'funds/contracts/pendingBalance',
    'funds/withdraw/withdrawStore',
    'account/tradingMode/AccountTradingModeButton',
    'account/tradingMode/AssetMarginModeForm',
  ],
  // The gateway console registers a key through the sign-in flow and reaches each chain's endpoints.
  funds: ['wallet/config/rpcUrls', 'wallet/authenticate/authFlow', 'wallet/authenticate/useAuthDeps'],
  // The pool page's tables and the staking activity are the portfolio's account tables pointed at the
  // pool, in the account pages' table styles.
  pools: ['portfolio', 'account/account.css'],
  // The information pages reuse the market selector's rows and sorting, the explorer's client (buyback
  // logs) and the styles of the account and portfolio tables.
  info: ['trade/selector', 'trade/shared', 'explorer/client', 'account/account.css', 'portfolio/portfolio.css'],
};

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
    comment: `pages/${area} imports other page areas only where its list allows`,
    severity: 'error',
    from: { path: `^pages/${area}/`, pathNot: HARNESS },
    to: { ...local, path: '^pages/', pathNot: anyOf([`pages/${area}/`, ...allowed.map((entry) => `pages/${entry}`)]) },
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
