// A page with only the wallet features, for the browser tests (built by web/e2e/wallet-*.e2e.ts;
// nothing in the client imports it). It mounts the providers and session hooks the way the root
// layout will, a status line with the existence state, and the session controls.
import { QueryClientProvider } from '@tanstack/react-query';
import { createRoot } from 'react-dom/client';
import { BrowserRouter } from 'react-router';
import { createApiClients } from '../../../api';
import { initTexts } from '../../../app/i18n';
import { TooltipProvider } from '../../../app/ui/Tooltip';
import { startApp } from '../../../core/init';
import { queryClient } from '../../../core/queryClient';
import { installShims } from '../../../core/shims';
import { useAppStore } from '../../../core/store';
import { installSignerRuntime } from '../../../tx/runtime';
import { useSyncAccountExistence } from '../../../app/session/useAccountExistence';
import { useAutoCreateAccount } from '../../../app/session/useCreateAccount';
import { useL1AddressSync } from '../../../app/session/useL1AddressSync';
import { useSyncAccountIndex } from '../../../app/session/useSyncAccountIndex';
import { WalletLoginProvider } from '../../../app/session/walletKit';
import { ActionButtonBlocker } from '../../../app/session/gate/ActionButtonBlocker';
import { AddressDropdown, MetamaskLogin } from '../gate/NavbarWallet';
import { OnboardingHost } from '../authenticate/AuthenticateModal';
import { QRLoginButton } from '../deviceLink/QRLoginButton';
import { QrLoginLinkHandler } from '../deviceLink/QrLoginLinkHandler';
import { WalletFallbackProvider, WalletProofProvider } from '../WalletProvider';
import { WalletOptionsModal } from '../gate/WalletOptionsModal';

function SessionHooks() {
  useSyncAccountIndex();
  useL1AddressSync();
  useAutoCreateAccount();
  useSyncAccountExistence();
  return null;
}

function Status() {
  const state = useAppStore((s) => s.accountExistence);
  const address = useAppStore((s) => s.l1Address);
  const accountIndex = useAppStore((s) => s.accountIndex);
  return (
    <div>
      <span data-testid={`account-${state}`}>{state}</span> <span data-testid="l1-address">{address}</span>{' '}
      <span data-testid="account-index">{accountIndex}</span>
      {address ? <AddressDropdown /> : <MetamaskLogin />}
      {state === 'Exists' && <QRLoginButton />}
      <ActionButtonBlocker>
        <button type="button" data-testid="real-action">
          Place order
        </button>
      </ActionButtonBlocker>
    </div>
  );
}

export async function mountWalletHarness(root: HTMLElement): Promise<void> {
  installShims(window);
  installSignerRuntime(window);
  startApp(createApiClients());
  await initTexts({ urlTemplate: '' });
  Object.assign(window, { __walletHarness: { store: useAppStore } });
  createRoot(root).render(
    <TooltipProvider>
      <WalletLoginProvider>
        <QueryClientProvider client={queryClient}>
          <WalletFallbackProvider>
            <WalletProofProvider>
              <BrowserRouter>
                <SessionHooks />
                <WalletOptionsModal />
                <OnboardingHost />
                <QrLoginLinkHandler />
                <Status />
              </BrowserRouter>
            </WalletProofProvider>
          </WalletFallbackProvider>
        </QueryClientProvider>
      </WalletLoginProvider>
    </TooltipProvider>,
  );
}
