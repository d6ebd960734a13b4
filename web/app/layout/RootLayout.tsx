import { QueryClientProvider } from '@tanstack/react-query';
import { Suspense } from 'react';
import { useTranslation } from 'react-i18next';
import { ReportingErrorBoundary } from '../../core/errorReporting';
import { queryClient } from '../../core/queryClient';
import { ErrorPage } from '../routes/ErrorPage';
import { FullScreenLoader } from '../ui/FullScreenLoader';
import { ResponsiveProvider } from '../ui/responsive';
import { TooltipProvider } from '../ui/Tooltip';
import { AppToaster } from './AppToaster';
import { MaintenanceGate } from './MaintenanceGate';
import { WalletLoginProvider } from '../session/walletKit';
import { WalletFallbackProvider, WalletProofProvider } from '../../pages/wallet/WalletProvider';
import { CheckoutKitProvider } from '../../pages/funds/checkout/CheckoutKitProvider';
import { RootComponents } from './RootComponents';
import { FrameSlotsProvider, type FrameSlots } from '../frame/frameSlots';
import { AddressDropdown, MetamaskLogin } from '../../pages/wallet/gate/NavbarWallet';
import { QRLoginButton } from '../../pages/wallet/deviceLink/QRLoginButton';
import { BlockHeightPill } from '../../pages/referrals/blockHeight/BlockHeightPill';
import { ReferralShareButton } from '../../pages/referrals/code/ReferralShareButton';
import { SubAccountMenuActions } from '../../pages/account/subAccounts/SubAccountMenuActions';

const frameSlots: FrameSlots = {
  WalletConnect: MetamaskLogin,
  WalletAddressMenu: AddressDropdown,
  DeviceLinkButton: QRLoginButton,
  BlockHeightPill,
  SubAccountMenuActions,
  ReferralShareButton,
};

function CheckoutKit() {
  const { i18n } = useTranslation();
  return (
    <CheckoutKitProvider language={i18n.language} modalSize="wide">
      <FrameSlotsProvider value={frameSlots}>
        <RootComponents />
      </FrameSlotsProvider>
    </CheckoutKitProvider>
  );
}

/** The element of "/": the providers in their fixed nesting, the gate, and the toasts. */
export function RootLayout() {
  return (
    <div data-testid="app-root" className="q-app">
      <ResponsiveProvider>
        <TooltipProvider>
          <ReportingErrorBoundary fallback={<ErrorPage />}>
            <Suspense fallback={<FullScreenLoader />}>
              <WalletLoginProvider>
                <QueryClientProvider client={queryClient}>
                  <WalletFallbackProvider>
                    <WalletProofProvider>
                      <MaintenanceGate>
                        <CheckoutKit />
                      </MaintenanceGate>
                      <AppToaster />
                    </WalletProofProvider>
                  </WalletFallbackProvider>
                </QueryClientProvider>
              </WalletLoginProvider>
            </Suspense>
          </ReportingErrorBoundary>
        </TooltipProvider>
      </ResponsiveProvider>
    </div>
  );
}
