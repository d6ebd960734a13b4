import { lazy, type ComponentType } from 'react';
import { PageLayout } from '../frame/PageLayout';
import { NotFoundPage } from './NotFoundPage';

// The trade screen brings its charts and grid in its own chunk; the frame draws around it.
const loadTradeScreen = () => import('../../pages/trade/route/TradePage');
const TradeScreen = lazy(loadTradeScreen);
const TradePage = () => (
  <PageLayout isTradePage>
    <TradeScreen />
  </PageLayout>
);
const AnnouncementsPage = lazy(() => import('../announcements/AnnouncementsPage'));
const ExplorerPage = lazy(() => import('../../pages/explorer/home/ExplorerPage'));
const ExplorerBatchPage = lazy(() => import('../../pages/explorer/batch/BatchPage'));
const ExplorerLogPage = lazy(() => import('../../pages/explorer/logs/LogPage'));
const ExplorerAccountPage = lazy(() => import('../../pages/explorer/account/AccountPage'));
const ExplorerBlockPage = lazy(() => import('../../pages/explorer/blocks/BlockPage'));
const ExplorerBlockMarketPage = lazy(() => import('../../pages/explorer/blocks/BlockMarketPage'));
const MobileWalletConnectPage = lazy(() =>
  import('../../pages/wallet/deviceLink/MobileWalletConnectPage').then((m) => ({ default: m.MobileWalletConnectPage })),
);

/** Starts fetching the chunk of the page the client opens on, while start-up runs. */
export function preloadPage(pathname: string): void {
  if (pathname === '/' || pathname === '/trade' || pathname.startsWith('/trade/')) loadTradeScreen().catch(() => {});
}

/**
 * The page behind each route. A page that is not part of the client yet shows the not-found
 * page; its route already exists, so links to it keep working once it lands.
 */
export const PAGES = {
  trade: TradePage,
  portfolio: NotFoundPage,
  subAccounts: NotFoundPage,
  publicPools: NotFoundPage,
  publicPool: NotFoundPage,
  staking: NotFoundPage,
  stats: NotFoundPage,
  changelog: NotFoundPage,
  competitions: NotFoundPage,
  competition: NotFoundPage,
  explorer: ExplorerPage,
  explorerBatch: ExplorerBatchPage,
  explorerBlock: ExplorerBlockPage,
  explorerBlockMarket: ExplorerBlockMarketPage,
  explorerAccount: ExplorerAccountPage,
  explorerLog: ExplorerLogPage,
  markets: NotFoundPage,
  fundingRiskParameters: NotFoundPage,
  quant: NotFoundPage,
  referrals: NotFoundPage,
  apiKeys: NotFoundPage,
  readOnlyTokens: NotFoundPage,
  ethereumGateway: NotFoundPage,
  announcements: AnnouncementsPage,
  mobileAppWalletConnect: MobileWalletConnectPage,
} satisfies Record<string, ComponentType>;
