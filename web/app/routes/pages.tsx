import { lazy, type ComponentType } from 'react';
import { MobileWalletConnectPage } from '../../pages/wallet/deviceLink/MobileWalletConnectPage';
import { PageLayout } from '../frame/PageLayout';
import { NotFoundPage } from './NotFoundPage';

// The trade screen brings its charts and grid in its own chunk; the frame draws around it.
const TradeScreen = lazy(() => import('../../pages/trade/route/TradePage'));
const TradePage = () => (
  <PageLayout isTradePage>
    <TradeScreen />
  </PageLayout>
);
const AnnouncementsPage = lazy(() => import('../announcements/AnnouncementsPage'));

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
  explorer: NotFoundPage,
  explorerBatch: NotFoundPage,
  explorerBlock: NotFoundPage,
  explorerBlockMarket: NotFoundPage,
  explorerAccount: NotFoundPage,
  explorerLog: NotFoundPage,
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
