import { Outlet } from 'react-router';
import { AppHooks } from './AppHooks';
import { OnboardingHost } from '../../pages/wallet/authenticate/AuthenticateModal';
import { QrLoginLinkHandler } from '../../pages/wallet/deviceLink/QrLoginLinkHandler';
import { WalletOptionsModal } from '../../pages/wallet/gate/WalletOptionsModal';
import { CaptchaDialog } from './CaptchaDialog';
import { TermsModal } from './TermsModal';
import { WelcomeModal } from './WelcomeModal';
import { AccountTierSwitchModal } from './AccountTierSwitchModal';
import { InactiveOrderNotifier } from '../notifiers/InactiveOrderNotifier';
import { WithdrawalRefundNotifier } from '../notifiers/WithdrawalRefundNotifier';

/**
 * The components the root mounts once, in mounting order. Entries whose feature has not landed
 * are empty; each takes its place here when it does, keeping the order.
 */
export function RootComponents() {
  return (
    <>
      {/* DocumentTitle */}
      <AppHooks />
      {/* LazyDesktopUpdater */}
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
      {/* ShareCardModal, SavedFeesCardModal, AnnouncementToasts,
          AccountAnnouncementModal, GlobalAnnouncementModal, ClaimableFundsNotice */}
      <WithdrawalRefundNotifier />
      <InactiveOrderNotifier />
      {/* MarginCallToast, MemoryRefreshPrompt, ClockAndHealthWarnings */}
      <Outlet />
      {/* wallet-login kit: connect widget, user-profile panel */}
    </>
  );
}
