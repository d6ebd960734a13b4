import { lazy, useEffect, useState, type ComponentType, type ReactNode } from 'react';
import { PageLayout } from '../frame/PageLayout';
import { importTradeScreenChunk, opensOnTradeScreen } from './openingChunk';
import { preloadableLazy } from './preloadableLazy';

// The trade screen brings its charts and grid in its own chunk; the frame draws around it.
const { Component: TradeScreen, preload: loadTradeScreen } = preloadableLazy(importTradeScreenChunk);
const TradePage = () => (
  <PageLayout isTradePage>
    <TradeScreen />
  </PageLayout>
);
const ApiKeysPage = lazy(() => import('../../pages/account/apiKeys/ApiKeysPage'));
const ReadOnlyTokensPage = lazy(() => import('../../pages/account/readOnlyTokens/ReadOnlyTokensPage'));
const SubAccountsPage = lazy(() => import('../../pages/account/subAccounts/SubAccountsPage'));
const AnnouncementsPage = lazy(() => import('../announcements/AnnouncementsPage'));
const PortfolioPage = lazy(() => import('../../pages/portfolio/page/PortfolioPage'));
const ExplorerPage = lazy(() => import('../../pages/explorer/home/ExplorerPage'));
const PublicPoolsPage = lazy(() => import('../../pages/pools/PublicPoolsPage'));
const PublicPoolPage = lazy(() => import('../../pages/pools/PublicPoolPage'));
const StakingPage = lazy(() => import('../../pages/pools/StakingPage'));
const ExplorerBatchPage = lazy(() => import('../../pages/explorer/batch/BatchPage'));
const ExplorerLogPage = lazy(() => import('../../pages/explorer/logs/LogPage'));
const ExplorerAccountPage = lazy(() => import('../../pages/explorer/account/AccountPage'));
const ExplorerBlockPage = lazy(() => import('../../pages/explorer/blocks/BlockPage'));
const ExplorerBlockMarketPage = lazy(() => import('../../pages/explorer/blocks/BlockMarketPage'));
// The information pages: each in its own chunk, charts included.
const StatsPage = lazy(() => import('../../pages/info/stats/StatsPage'));
const ChangelogPage = lazy(() => import('../../pages/info/changelog/ChangelogPage'));
const CompetitionsPage = lazy(() => import('../../pages/info/competitions/CompetitionsPage'));
const CompetitionPage = lazy(() => import('../../pages/info/competitions/CompetitionPage'));
const MarketsPage = lazy(() => import('../../pages/info/markets/MarketsPage'));
const FundingRiskParametersPage = lazy(() => import('../../pages/info/risk/FundingRiskParametersPage'));
const QuantPage = lazy(() => import('../../pages/info/quant/QuantPage'));
const EthereumGatewayPage = lazy(() => import('../../pages/funds/gateway/GatewayPage'));
const ReferralsPage = lazy(() => import('../../pages/referrals/page/ReferralsPage'));
const MobileWalletConnectPage = lazy(() =>
  import('../../pages/wallet/deviceLink/MobileWalletConnectPage').then((m) => ({ default: m.MobileWalletConnectPage })),
);

// The chunk of the page the client opened on, until it has arrived or failed.
let openingPage: Promise<unknown> | null = null;

/** Starts fetching the chunk of the page the client opens on, while start-up runs. */
export function preloadPage(pathname: string): void {
  if (!opensOnTradeScreen(pathname)) return;
  const settled = () => {
    openingPage = null;
  };
  openingPage = loadTradeScreen().then(settled, settled);
}

/**
 * The routed page, once the chunk of the page the client opened on is in; the loader until then.
 * Rendered earlier the page would suspend, and React holds a page that suspended back for a while
 * after its chunk arrives before it shows it. A failed chunk lets the page try again itself.
 */
export function OpeningPageOutlet({ loader, children }: { loader: ReactNode; children: ReactNode }) {
  const [waiting, setWaiting] = useState(() => openingPage);
  useEffect(() => {
    let live = true;
    void waiting?.then(() => live && setWaiting(null));
    return () => {
      live = false;
    };
  }, [waiting]);
  return waiting ? loader : children;
}

/**
 * The page behind each route. A page that is not part of the client yet shows the not-found
 * page; its route already exists, so links to it keep working once it lands.
 */
export const PAGES = {
  trade: TradePage,
  portfolio: PortfolioPage,
  subAccounts: SubAccountsPage,
  publicPools: PublicPoolsPage,
  publicPool: PublicPoolPage,
  staking: StakingPage,
  stats: StatsPage,
  changelog: ChangelogPage,
  competitions: CompetitionsPage,
  competition: CompetitionPage,
  explorer: ExplorerPage,
  explorerBatch: ExplorerBatchPage,
  explorerBlock: ExplorerBlockPage,
  explorerBlockMarket: ExplorerBlockMarketPage,
  explorerAccount: ExplorerAccountPage,
  explorerLog: ExplorerLogPage,
  markets: MarketsPage,
  fundingRiskParameters: FundingRiskParametersPage,
  quant: QuantPage,
  referrals: ReferralsPage,
  apiKeys: ApiKeysPage,
  readOnlyTokens: ReadOnlyTokensPage,
  ethereumGateway: EthereumGatewayPage,
  announcements: AnnouncementsPage,
  mobileAppWalletConnect: MobileWalletConnectPage,
} satisfies Record<string, ComponentType>;
