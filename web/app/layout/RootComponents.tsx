import { lazy, Suspense } from 'react';
import { Outlet } from 'react-router';
import { AnalyticsPageViews } from '../analytics/AnalyticsPageViews';
import { AccountAnnouncementModal } from '../announcements/AccountAnnouncementModal';
import { AnnouncementToasts } from '../announcements/AnnouncementToasts';
import { GlobalAnnouncementModal } from '../announcements/GlobalAnnouncementModal';
import { ClockAndHealthWarnings } from '../monitors/ClockAndHealthWarnings';
import { MemoryRefreshPrompt } from '../monitors/MemoryRefreshPrompt';
import { AppHooks } from './AppHooks';
// The wallet features' shared classes are used by the frame's own wallet pieces too.
import '../../pages/wallet/wallet.css';
import { QrLoginLinkHandler } from '../../pages/wallet/deviceLink/QrLoginLinkHandler';
import { WalletOptionsModal } from '../../pages/wallet/gate/WalletOptionsModal';
import { CaptchaDialog } from './CaptchaDialog';
import { TermsModal } from './TermsModal';
import { WelcomeModal } from './WelcomeModal';
import { AccountTierSwitchModal } from './AccountTierSwitchModal';
import { InactiveOrderNotifier } from '../../pages/order-entry/placement/InactiveOrderNotifier';
import { WithdrawalRefundNotifier } from '../notifiers/WithdrawalRefundNotifier';
import { MarginCallToast } from '../../pages/order-entry/orderPanelPieces';
import { GlobalMarketSelector } from '../../pages/trade/selector/GlobalMarketSelector';
import '../../pages/funds/walletServices';
import { useDepositFlowStore } from '../../pages/funds/deposit/depositFlowStore';
import { useWithdrawStore } from '../funds/withdrawStore';
import { DocumentTitle } from '../../pages/referrals/title/DocumentTitle';
import { ReferralCodeWatcher } from '../../pages/referrals/entry/ReferralCodeWatcher';
import { useSavedFeesCardStore, useSharableCardStore } from '../shareCard/shareCardStores';
import { useAssetMarginFormStore } from './assetMarginFormStore';
import { useAppStore } from '../../core/store';
import { loadWhen } from './loadWhen';
import { useFirstScreenDrawn } from '../startup/firstScreen';
import { FullScreenLoader } from '../ui/FullScreenLoader';
import { OpeningPageOutlet } from '../routes/pages';

// Dialogs that open from a flag load their module the first time the flag is set.
const FeeDiscountModal = loadWhen(
  () => useAppStore((s) => Boolean(s.showFeeTiersModal)),
  () => import('../../pages/pools/FeeDiscountModal').then((m) => m.FeeDiscountModal),
);
const DepositModal = loadWhen(
  () => useDepositFlowStore((s) => s.isModalOpen),
  () => import('../../pages/funds/deposit/DepositModal').then((m) => m.DepositModal),
);
const DepositModalHost = loadWhen(
  () => useDepositFlowStore((s) => s.isModalOpen || s.isFunkitModalOpen),
  () => import('../../pages/funds/checkout/DepositModalHost').then((m) => m.DepositModalHost),
);
const SpotPerpsTransferModal = loadWhen(
  () => useAppStore((s) => s.showSpotPerpsTransferModal),
  () => import('../../pages/funds/transfer/SpotPerpsTransferModal').then((m) => m.SpotPerpsTransferModal),
);
const TransferModal = loadWhen(
  () => useAppStore((s) => s.showTransferModal && !s.transferModalToAccountIndex),
  () => import('../../pages/funds/transfer/TransferModal').then((m) => m.TransferModal),
);
const AccountTransferModal = loadWhen(
  () => useAppStore((s) => s.transferModalToAccountIndex !== 0),
  () => import('../../pages/funds/transfer/AccountTransferModal').then((m) => m.AccountTransferModal),
);
const WithdrawModal = loadWhen(
  () => useWithdrawStore((s) => s.isModalOpen),
  () => import('../../pages/funds/withdraw/WithdrawModal').then((m) => m.WithdrawModal),
);
const WithdrawalSurveyModal = loadWhen(
  () => useWithdrawStore((s) => s.surveyModal.open),
  () => import('../../pages/funds/withdraw/WithdrawalSurveyModal').then((m) => m.WithdrawalSurveyModal),
);
// Watches the chain for the account's claimable balances once the first screen is drawn; without an
// account there is nothing to claim, and the chain clients it needs stay unloaded.
function useClaimsWatched(): boolean {
  const exists = useAppStore((s) => s.accountExistence === 'Exists');
  return useFirstScreenDrawn() && exists;
}
const ClaimableFundsNotice = loadWhen(useClaimsWatched, () =>
  import('../../pages/funds/withdraw/ClaimableFundsNotice').then((m) => m.ClaimableFundsNotice),
);
const ReferralModal = loadWhen(
  () => useAppStore((s) => s.showReferralInfo),
  () => import('../../pages/referrals/code/ReferralModal').then((m) => m.ReferralModal),
);
const CreateSubAccountModal = loadWhen(
  () => useAppStore((s) => s.showCreateSubAccount),
  () => import('../../pages/account/subAccounts/CreateSubAccountModal').then((m) => m.CreateSubAccountModal),
);
const ReferralPointsModal = loadWhen(
  () => useAppStore((s) => s.showReferralPoints),
  () => import('../../pages/referrals/points/ReferralPointsModal').then((m) => m.ReferralPointsModal),
);
const ReferralCodeModal = loadWhen(
  () => useAppStore((s) => s.showReferralModal),
  () => import('../../pages/referrals/entry/ReferralCodeModal').then((m) => m.ReferralCodeModal),
);
// The desktop updater checks for a new version once the first screen is drawn; an update offered
// a few seconds later loses nothing, and its module stays off the first screen's wire.
const DesktopUpdater = loadWhen(useFirstScreenDrawn, () => import('../desktop/DesktopUpdater').then((m) => m.default));
// Deposits are followed once start-up is over; an arrival announced a few seconds late loses nothing.
const DepositArrivalWatcher = loadWhen(useFirstScreenDrawn, () =>
  import('../../pages/funds/deposit/DepositArrivalWatcher').then((m) => m.DepositArrivalWatcher),
);
// The sign-in dialog loads when first asked for and, as before, unmounts when it closes.
const AuthenticateModal = lazy(() =>
  import('../../pages/wallet/authenticate/AuthenticateModal').then((m) => ({ default: m.AuthenticateModal })),
);
function OnboardingHost() {
  const show = useAppStore((s) => s.showOnboarding);
  return show ? (
    <Suspense fallback={null}>
      <AuthenticateModal />
    </Suspense>
  ) : null;
}
const AirdropModal = loadWhen(
  () => useAppStore((s) => s.showAirdropModal),
  () => import('../../pages/info/competitions/AirdropModal').then((m) => m.AirdropModal),
);
const AccountTradingModeModal = loadWhen(
  () => useAppStore((s) => s.showAccountTradingModeModal),
  () => import('../../pages/account/tradingMode/AccountTradingModeModal').then((m) => m.AccountTradingModeModal),
);
const AssetMarginFormHost = loadWhen(
  () => useAssetMarginFormStore((s) => s.asset !== null),
  () => import('../../pages/account/tradingMode/AssetMarginFormHost').then((m) => m.AssetMarginFormHost),
);
// The share card preloads its theme pictures, so it comes once the first screen is drawn (or when a
// card is set). Loading while the trade screen still waits would also hold its reveal back: each
// loader shown restarts the time React keeps a just-loaded screen hidden.
function useShareCardWanted(): boolean {
  const cardSet = useSharableCardStore((s) => s.sharableCard !== null);
  const drawn = useFirstScreenDrawn();
  return cardSet || drawn;
}
const ShareCardModal = loadWhen(useShareCardWanted, () =>
  import('../../pages/referrals/shareCard/modal/ShareCardModal').then((m) => m.ShareCardModal),
);
const SavedFeesCardModal = loadWhen(
  () => useSavedFeesCardStore((s) => s.card !== null),
  () => import('../../pages/referrals/shareCard/modal/SavedFeesCardModal').then((m) => m.SavedFeesCardModal),
);

/**
 * The components the root mounts once, in mounting order. Entries whose feature has not landed
 * are empty; each takes its place here when it does, keeping the order.
 */
export function RootComponents() {
  return (
    <>
      <DocumentTitle />
      <AppHooks />
      <DesktopUpdater />
      <WalletOptionsModal />
      <TermsModal />
      <WelcomeModal />
      <CaptchaDialog />
      <ReferralCodeWatcher />
      <ReferralCodeModal />
      <FeeDiscountModal />
      <OnboardingHost />
      <SpotPerpsTransferModal />
      <TransferModal />
      <WithdrawModal />
      <WithdrawalSurveyModal />
      <DepositArrivalWatcher />
      <DepositModal />
      <DepositModalHost />
      <ReferralModal />
      <AccountTierSwitchModal />
      <CreateSubAccountModal />
      <AccountTransferModal />
      <ReferralPointsModal />
      <AirdropModal />
      <AccountTradingModeModal />
      <AssetMarginFormHost />
      <QrLoginLinkHandler />
      <ShareCardModal />
      <SavedFeesCardModal />
      <AnnouncementToasts />
      <AccountAnnouncementModal />
      <GlobalAnnouncementModal />
      <ClaimableFundsNotice />
      <WithdrawalRefundNotifier />
      <InactiveOrderNotifier />
      <MarginCallToast />
      <MemoryRefreshPrompt />
      <ClockAndHealthWarnings />
      <AnalyticsPageViews />
      <GlobalMarketSelector />
      {/* A page still loading holds back only itself: the hooks above (the stream among them)
          start as soon as the gate opens. */}
      <OpeningPageOutlet loader={<FullScreenLoader />}>
        <Suspense fallback={<FullScreenLoader />}>
          <Outlet />
        </Suspense>
      </OpeningPageOutlet>
      {/* wallet-login kit: connect widget, user-profile panel */}
    </>
  );
}
