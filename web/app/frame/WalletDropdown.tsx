import * as Popover from '@radix-ui/react-popover';
import { lazy, Suspense, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { AccountType } from '../../trading/orderModel/accountEnums';
import { shortenAddress } from '../../core/format/numberFormat';
import { useAppStore } from '../../core/store';
import { openExternalLink } from '../desktop/openExternalLink';
import { useSigningBlock } from '../session/useSigningBlock';
import { useSignOut } from '../session/useResetSession';
import { useWalletKit } from '../session/walletKit';
import { useAccountEquity } from '../../stream/pools/equity';
import { useL1Accounts } from '../../stream/queries/accountQueries';
import { analytics, EVENTS } from '../analytics';
import { useConnectivityHealth } from '../monitors/health';
import { Button } from '../ui/Button';
import { MobileMenuOverlay } from '../ui/Frames';
import { useIsSubAccountSelected } from '../session/selectedAccount';
import { useResponsive } from '../ui/responsive';
import { toast } from '../ui/toast';
import { usd } from './usd';
import { DepositCallToAction } from '../session/DepositCallToAction';
import { FundsButtons } from '../session/FundsButtons';
import { useFrameSlots } from './frameSlots';

// The sub-accounts table (and its table library) loads when the menu first opens it.
const SubAccountsView = lazy(() => import('./SubAccountsView').then((m) => ({ default: m.SubAccountsView })));

const indexOf = (a: Record<string, unknown>) => Number(a.index ?? a.account_index);

function useCopyAddress(address: string) {
  const { t } = useTranslation();
  return async () => {
    analytics.track(EVENTS.WALLET_ADDRESS_COPIED);
    try {
      await navigator.clipboard.writeText(address);
      toast.success(t('address_copied'));
    } catch {
      /* a refused clipboard needs no message */
    }
  };
}

function WalletDropdownContent({ onClose }: { onClose: () => void }) {
  const { t } = useTranslation();
  const { isMobile } = useResponsive();
  const [view, setView] = useState<'main' | 'subAccounts'>('main');
  const address = useAppStore((s) => s.l1Address);
  const accountIndex = useAppStore((s) => s.accountIndex);
  const existence = useAppStore((s) => s.accountExistence);
  const { totalEquity } = useAccountEquity();
  const block = useSigningBlock('sub_account_switch');
  const copy = useCopyAddress(address);
  const { ReferralShareButton } = useFrameSlots();
  const signOut = useSignOut();
  const kit = useWalletKit();
  if (view === 'subAccounts')
    return (
      <Suspense fallback={null}>
        <SubAccountsView onBack={() => setView('main')} onClose={onClose} />
      </Suspense>
    );
  return (
    <div className="q-wallet-content" data-testid="wallet-dropdown-content">
      <div className="q-wallet-head">
        <button type="button" className="q-textbtn q-textbtn-neutral" onClick={() => void copy()}>
          {shortenAddress(address)}
        </button>
        {!block.isBlocked && (
          <Button
            variant="neutral"
            size="sm"
            text={t('sub_accounts')}
            onClick={() => {
              analytics.track(EVENTS.WALLET_SUB_ACCOUNTS_OPENED);
              setView('subAccounts');
            }}
          />
        )}
      </div>
      <div className="q-wallet-equity">
        <span className="q-fg-secondary">{t('total_equity_title')}</span>
        <span>{usd(totalEquity)}</span>
      </div>
      {existence === 'KeysDontMatch' && (
        <Button
          text={t('authenticate')}
          onClick={() => {
            analytics.track(EVENTS.WALLET_AUTHENTICATE_CLICKED);
            onClose();
            useAppStore.setState({ showOnboarding: true });
          }}
        />
      )}
      {isMobile && <ReferralShareButton onClick={onClose} />}
      <DepositCallToAction onClick={onClose} />
      <FundsButtons onClose={onClose} />
      <div className="q-wallet-grid" data-mobile={isMobile || undefined}>
        {kit.primaryWallet?.connector.isEmbeddedWallet && (
          <>
            {!kit.primaryWallet.isNewestKind && (
              <span className="q-wallet-wide">
                <Button
                  variant="neutral"
                  size="sm"
                  text={t('upgrade_wallet')}
                  tooltip={t('upgrade_wallet_tooltip')}
                  dataTestId="wallet-upgrade"
                  onClick={() => {
                    analytics.track(EVENTS.WALLET_UPGRADE_CLICKED);
                    onClose();
                    void kit.upgradeWallet().then(
                      () => kit.setShowDynamicUserProfile(true),
                      (error: unknown) => toast.error(error instanceof Error ? error.message : t('errors_generic_try_again')),
                    );
                  }}
                />
              </span>
            )}
            <span className="q-wallet-wide">
              <Button
                variant="neutral"
                size="sm"
                text={t('dynamic_wallet')}
                dataTestId="wallet-profile"
                onClick={() => {
                  analytics.track(EVENTS.WALLET_DYNAMIC_WALLET_CLICKED);
                  onClose();
                  kit.setShowDynamicUserProfile(true);
                }}
              />
            </span>
          </>
        )}
        <Button variant="neutral" size="sm" text={t('address')} onClick={() => void copy()} />
        <Button
          variant="neutral"
          size="sm"
          text={t('explorer')}
          onClick={() => {
            analytics.track(EVENTS.WALLET_EXPLORER_CLICKED);
            openExternalLink(`/explorer/accounts/${accountIndex}`);
          }}
        />
        <Button
          variant="neutral"
          size="sm"
          text={t('log_out')}
          onClick={() => {
            analytics.track(EVENTS.WALLET_LOGOUT_CLICKED);
            onClose();
            void signOut();
          }}
        />
      </div>
    </div>
  );
}

function WalletDropdown() {
  const { t } = useTranslation();
  const { isMobile } = useResponsive();
  const [open, setOpenState] = useState(false);
  const isSub = useIsSubAccountSelected();
  const { data: accounts } = useL1Accounts();
  const main = accounts?.find((a) => a.account_type === AccountType.Main);
  const setOpen = (next: boolean) => {
    if (next === open) return;
    setOpenState(next);
    analytics.track(next ? EVENTS.WALLET_OPENED : EVENTS.WALLET_CLOSED, { mainAccount: main ? indexOf(main) : null, isSubAccount: isSub });
  };
  const label = isSub ? t('sub_account') : t('wallet');
  return (
    <Popover.Root open={open} onOpenChange={setOpen}>
      <Popover.Trigger asChild>
        <button
          type="button"
          className="q-btn q-btn-neutral q-btn-sm q-wallet-button"
          aria-label={label}
          title={isMobile ? undefined : label}
          data-testid="wallet-dropdown"
        >
          <span aria-hidden>▣</span>
          {isSub && <span className="q-dot-orange" aria-hidden />}
        </button>
      </Popover.Trigger>
      {isMobile && <MobileMenuOverlay isVisible={open} onClick={() => setOpen(false)} />}
      <Popover.Portal>
        <Popover.Content align="end" sideOffset={8} aria-label={label} className="q-wallet-popover" data-mobile={isMobile || undefined}>
          <WalletDropdownContent onClose={() => setOpen(false)} />
        </Popover.Content>
      </Popover.Portal>
    </Popover.Root>
  );
}

/** Nothing without a healthy server or while the accounts load; else the menu, the address menu or connect. */
export function WalletDropdownButton() {
  const health = useConnectivityHealth().data;
  const address = useAppStore((s) => s.l1Address);
  const accounts = useL1Accounts();
  const hasAccount = useAppStore((s) => s.accountExistence === 'Exists' || s.accountExistence === 'KeysDontMatch');
  const { WalletAddressMenu, WalletConnect } = useFrameSlots();
  if (!health?.serverOk) return null;
  if (address && accounts.isLoading) return null;
  if (address && hasAccount) return <WalletDropdown />;
  if (address) return <WalletAddressMenu />;
  return <WalletConnect />;
}
