import { Suspense } from 'react';
import { Outlet } from 'react-router';
import { LazyDesktopUpdater } from '../desktop/LazyDesktopUpdater';
import { AnalyticsPageViews } from '../analytics/AnalyticsPageViews';
import { AccountAnnouncementModal } from '../announcements/AccountAnnouncementModal';
import { AnnouncementToasts } from '../announcements/AnnouncementToasts';
import { GlobalAnnouncementModal } from '../announcements/GlobalAnnouncementModal';
import { ClockAndHealthWarnings } from '../monitors/ClockAndHealthWarnings';
import { MemoryRefreshPrompt } from '../monitors/MemoryRefreshPrompt';
import { AppHooks } from './AppHooks';
import { OnboardingHost } from '../../pages/wallet/authenticate/AuthenticateModal';
import { QrLoginLinkHandler } from '../../pages/wallet/deviceLink/QrLoginLinkHandler';
import { WalletOptionsModal } from '../../pages/wallet/gate/WalletOptionsModal';
import { CaptchaDialog } from './CaptchaDialog';
import { TermsModal } from './TermsModal';
import { WelcomeModal } from './WelcomeModal';
import { AccountTierSwitchModal } from './AccountTierSwitchModal';
import { InactiveOrderNotifier } from '../../pages/order/placement/InactiveOrderNotifier';
import { WithdrawalRefundNotifier } from '../notifiers/WithdrawalRefundNotifier';
import { MarginCallToast } from '../../pages/order/orderPanelPieces';
import { GlobalMarketSelector } from '../../pages/trade/selector/GlobalMarketSelector';
import { DocumentTitle } from '../../pages/referrals/title/DocumentTitle';

/**
 * The components the root mounts once, in mounting order. Entries whose feature has not landed
 * are empty; each takes its place here when it does, keeping the order.
 */
export function RootComponents() {
  return (
    <>
      <DocumentTitle />
      <AppHooks />
      <Suspense fallback={null}>
        <LazyDesktopUpdater />
      </Suspense>
      <WalletOptionsModal />
      <TermsModal />
      <WelcomeModal />
      <CaptchaDialog />
      {/* ReferralCodeModal, FeeDiscountModal */}
      <OnboardingHost />
      {/* SpotPerpsTransferModal, TransferModal, WithdrawModal, WithdrawalSurveyModal, DepositModal,
          DepositModalHost, ReferralModal */}
      <AccountTierSwitchModal />
      {/* CreateSubAccountModal, AccountTransferModal, ReferralPointsModal */}
      <QrLoginLinkHandler />
      {/* ShareCardModal, SavedFeesCardModal */}
      <AnnouncementToasts />
      <AccountAnnouncementModal />
      <GlobalAnnouncementModal />
      {/* ClaimableFundsNotice */}
      <WithdrawalRefundNotifier />
      <InactiveOrderNotifier />
      <MarginCallToast />
      <MemoryRefreshPrompt />
      <ClockAndHealthWarnings />
      <AnalyticsPageViews />
      <GlobalMarketSelector />
      <Outlet />
      {/* wallet-login kit: connect widget, user-profile panel */}
    </>
  );
}
