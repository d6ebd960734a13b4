// Which front-end folder may import which: data flows one way, from the trading math up to the pages.
// Every relative import of the source files is read and checked against the table below; a new arrow
// the wrong way fails here rather than growing into a cycle.
import { readdirSync, readFileSync } from 'node:fs';
import { dirname, join, relative, resolve, sep } from 'node:path';

const WEB = dirname(new URL(import.meta.url).pathname);
const BELOW_PAGES = ['core', 'api', 'stream', 'trading', 'tx', 'app'];

/** Folder -> the folders its files may import (besides their own). */
const MAY_IMPORT: Record<string, string[]> = {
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
  pages: [...BELOW_PAGES, 'charting_library', 'strategy'],
};

/** The frame shows pages only from its route table and its root mounts. */
const APP_FILES_THAT_MOUNT_PAGES = ['app/routes/pages.tsx', 'app/layout/RootLayout.tsx', 'app/layout/RootComponents.tsx'];

// Page areas: the trade screen composes its areas; what several areas share lives in web/app (the
// gates, the share-card stores, the table tabs and cards, the copy rows). The rest below still reach
// into a neighbour.
const PAGE_AREA_MAY_IMPORT: Record<string, string[]> = {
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
const OUTSIDE_WEB: Record<string, string[]> = {
  'pages/wallet/config/devnetWallet.ts': ['../devnet/wallet'],
  'pages/funds/checkout/checkoutKit.ts': ['../devnet/checkout'],
  'app/session/loginKit.ts': ['../devnet/login'],
};

// Tests, their helpers (test*.ts), harness folders (testing/, devHarness/), e2e and bench drive whole
// features and may import anything; production files may not import them.
const isHarness = (path: string) => /(\.test\.tsx?|(^|\/)test[A-Z][^/]*\.tsx?)$/.test(path) || /(^|\/)(testing|devHarness)\//.test(path);
const SKIPPED_DIRS = new Set(['node_modules', 'e2e', 'bench', 'public', 'test-results']);

function sourceFiles(dir: string): string[] {
  return readdirSync(dir, { withFileTypes: true }).flatMap((entry) => {
    const path = join(dir, entry.name);
    if (entry.isDirectory()) return SKIPPED_DIRS.has(entry.name) || entry.name.startsWith('dist') ? [] : sourceFiles(path);
    return /\.(ts|tsx|mts|mjs)$/.test(entry.name) ? [path] : [];
  });
}

const SPECIFIER = /(?:\bfrom\s+|\bimport\s*\(\s*|\bimport\s+|\bvi\.mock\(\s*)['"](\.{1,2}\/[^'"]+)['"]/g;

export function relativeImports(text: string): string[] {
  return [...text.matchAll(SPECIFIER)].map((m) => m[1]);
}

/** 'pages/order-entry/x.ts' -> ['pages', 'order-entry']; 'core/store/x.ts' -> ['core']. */
function folderOf(path: string): { top: string; area?: string } {
  const [top, area] = path.split('/');
  return top === 'pages' ? { top, area } : { top };
}

/** Why an import from `from` (web-relative) of `target` (web-relative, may start with '..') is refused, or null. */
export function refusal(from: string, target: string): string | null {
  if (isHarness(from)) return null;
  if (isHarness(target) && !isHarness(from)) return 'production code imports a test harness';
  if (target.startsWith('..')) {
    return (OUTSIDE_WEB[from] ?? []).some((allowed) => target.startsWith(allowed)) ? null : 'import leaves web/';
  }
  const a = folderOf(from);
  const b = folderOf(target);
  if (a.top === b.top && a.area === b.area) return null;
  if (!(a.top in MAY_IMPORT)) return null; // entry files at web/'s root (main.tsx, configs)
  if (!(b.top in MAY_IMPORT)) return `${a.top} may not import ${b.top}`;
  if (b.top === 'pages') {
    if (a.top === 'app')
      return APP_FILES_THAT_MOUNT_PAGES.includes(from) ? null : 'app imports pages only in its route table and root mounts';
    if (a.top !== 'pages') return `${a.top} may not import pages`;
    const inside = target.slice(`pages/${b.area}/`.length);
    const allowed = (PAGE_AREA_MAY_IMPORT[a.area!] ?? []).some((entry) => {
      const [area, ...rest] = entry.split('/');
      return area === b.area && (rest.length === 0 || inside.startsWith(rest.join('/')));
    });
    return allowed ? null : `pages/${a.area} may not import pages/${b.area}`;
  }
  return MAY_IMPORT[a.top].includes(b.top) ? null : `${a.top} may not import ${b.top}`;
}

describe('import boundaries', () => {
  it.each([
    ['trading/orderModel/x.ts', 'core/store/index.ts', 'trading may not import core'],
    ['core/selectors/x.ts', 'stream/index.ts', 'core may not import stream'],
    ['stream/x.ts', 'tx/index.ts', 'stream may not import tx'],
    ['app/frame/Navbar.tsx', 'pages/wallet/gate/NavbarWallet.tsx', 'app imports pages only in its route table and root mounts'],
    ['app/routes/pages.tsx', 'pages/trade/route/TradePage.tsx', null],
    ['pages/wallet/x.ts', 'pages/trade/y.ts', 'pages/wallet may not import pages/trade'],
    ['pages/order-entry/x.ts', 'app/session/gate/ActionButtonBlocker.tsx', null],
    ['pages/order-entry/x.ts', 'pages/wallet/gate/NavbarWallet.tsx', 'pages/order-entry may not import pages/wallet'],
    ['pages/pools/x.ts', 'pages/portfolio/positions/PositionsTable.tsx', null],
    ['pages/pools/x.ts', 'pages/referrals/shareCard/modal/ShareCardModal.tsx', 'pages/pools may not import pages/referrals'],
    ['pages/trade/x.ts', 'pages/order-entry/rfq/y.ts', null],
    ['core/x.ts', 'stream/testing/fakeSocket.ts', 'production code imports a test harness'],
    ['core/x.test.ts', 'stream/testing/fakeSocket.ts', null],
    ['pages/order-entry/testFixture.ts', 'tx/testing/fakeSigner.ts', null],
    ['app/layout/x.ts', 'app/layout/testLayoutFlags.ts', 'production code imports a test harness'],
    ['tx/x.ts', '../signer/y.ts', 'import leaves web/'],
  ])('%s -> %s: %s', (from, target, expected) => {
    expect(refusal(from, target)).toBe(expected);
  });

  it('reads static, dynamic, re-export and mocked specifiers', () => {
    const text =
      "import a from './a';\nexport * from '../b';\nconst c = import('./c');\nimport './d.css';\nvi.mock('../e', () => ({}));\nimport x from 'react';";
    expect(relativeImports(text)).toEqual(['./a', '../b', './c', './d.css', '../e']);
  });

  it('every import of the front end follows the table', () => {
    const wrong: string[] = [];
    for (const file of sourceFiles(WEB)) {
      const from = relative(WEB, file).split(sep).join('/');
      const text = readFileSync(file, 'utf8');
      for (const specifier of relativeImports(text)) {
        const target = relative(WEB, resolve(dirname(file), specifier))
          .split(sep)
          .join('/');
        const why = refusal(from, target);
        if (why) wrong.push(`${from} -> ${specifier}: ${why}`);
      }
    }
    expect(wrong).toEqual([]);
  });
});
