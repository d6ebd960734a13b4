import type { ComponentType, ReactNode } from 'react';
import { createBrowserRouter, type RouteObject } from 'react-router';
import { NotFoundPage } from './NotFoundPage';
import { PAGES } from './pages';
import { IndexRedirect, TradeRedirect } from './redirects';

type PageName = keyof typeof PAGES;

/** Every path of the client, in the order they are declared; two explorer paths are relative. */
const PAGE_ROUTES: ReadonlyArray<{ path: string; page: PageName }> = [
  { path: '/trade/:symbol', page: 'trade' },
  { path: '/portfolio', page: 'portfolio' },
  { path: '/sub-accounts', page: 'subAccounts' },
  { path: '/public-pools', page: 'publicPools' },
  { path: '/public-pools/:public_pool_index', page: 'publicPool' },
  { path: '/staking', page: 'staking' },
  { path: '/stats', page: 'stats' },
  { path: '/changelog', page: 'changelog' },
  { path: '/competitions', page: 'competitions' },
  { path: '/competitions/:id', page: 'competition' },
  { path: 'explorer', page: 'explorer' },
  { path: '/explorer/batches/:batch_number', page: 'explorerBatch' },
  { path: '/explorer/blocks/:block_number', page: 'explorerBlock' },
  { path: '/explorer/blocks/:block_number/:symbol', page: 'explorerBlockMarket' },
  { path: 'explorer/accounts/:account_key', page: 'explorerAccount' },
  { path: '/explorer/logs/:log_hash', page: 'explorerLog' },
  { path: '/markets', page: 'markets' },
  { path: '/funding-market-risk-parameters', page: 'fundingRiskParameters' },
  { path: '/quant', page: 'quant' },
  { path: '/referrals', page: 'referrals' },
  { path: '/apikeys', page: 'apiKeys' },
  { path: '/read-only-tokens', page: 'readOnlyTokens' },
  { path: '/ethereum-gateway', page: 'ethereumGateway' },
  { path: '/announcements', page: 'announcements' },
  { path: '/mobile-app-wallet-connect', page: 'mobileAppWalletConnect' },
];

const element = (Page: ComponentType): ReactNode => <Page />;

/** The children of "/": the two redirects, every page, and the catch-all. No loaders or guards. */
export function buildRoutes(rootElement: ReactNode, pages: Record<PageName, ComponentType> = PAGES): RouteObject[] {
  return [
    {
      path: '/',
      element: rootElement,
      children: [
        { index: true, element: <IndexRedirect /> },
        { path: '/trade', element: <TradeRedirect /> },
        ...PAGE_ROUTES.map(({ path, page }) => ({ path, element: element(pages[page]) })),
        { path: '*', element: <NotFoundPage /> },
      ],
    },
  ];
}

export const createAppRouter = (rootElement: ReactNode) => createBrowserRouter(buildRoutes(rootElement));
