import { useEffect, useState } from 'react';
import { Link } from 'react-router';
import { useAppStore } from '../../core/store';
import { DepositCallToAction } from '../session/DepositCallToAction';
import { SettingsPanel } from '../preferencesPanel/SettingsPanel';
import { Icon } from '../ui/Icon';
import { useMarketSymbolKey } from '../routes/marketSymbolKey';
import { useResponsive } from '../ui/responsive';
import { LanguagePicker } from './LanguagePicker';
import { useFrameSlots } from './frameSlots';
import { Links, MobileMenu } from './NavLinks';
import { isAndroidWalletBrowser, navbarTop, smartBannerVisible } from './navbarPlacement';
import { SupportModal, VipAccessButton } from './SupportModal';
import { WalletDropdownButton } from './WalletDropdown';
import { memberOf } from '../../core/memberOf';

function LogoLink() {
  const marketKey = useMarketSymbolKey();
  return (
    <Link to={`/trade/${marketKey}`} className="q-logo-link" data-testid="navbar-logo">
      <Icon icon="logo" className="q-size-20" />
      <span>Quorlin</span>
    </Link>
  );
}

function useSmartBannerVisible() {
  const [visible, setVisible] = useState(() => smartBannerVisible());
  useEffect(() => {
    const update = () => setVisible(smartBannerVisible());
    // Not every web view has the cookie store.
    const found = memberOf(globalThis, 'cookieStore');
    const store = found instanceof EventTarget ? found : undefined;
    store?.addEventListener('change', update);
    // The banner script adds its element after load.
    const observer = new MutationObserver(update);
    observer.observe(document.body, { childList: true });
    return () => {
      store?.removeEventListener('change', update);
      observer.disconnect();
    };
  }, []);
  return visible;
}

const DEPOSIT_STATES = new Set(['ShouldDeposit', 'DepositInProgress', 'Creating']);

export function Navbar() {
  const { isMobile, isTablet } = useResponsive();
  const existence = useAppStore((s) => s.accountExistence);
  const walletBrowser = isAndroidWalletBrowser(navigator.userAgent, !!memberOf(window, 'ethereum'));
  const top = navbarTop(walletBrowser, useSmartBannerVisible());
  const compact = isMobile || isTablet;
  const { DeviceLinkButton, BlockHeightPill, ReferralShareButton } = useFrameSlots();
  return (
    <>
      <span hidden data-testid={`account-${existence}`} />
      <SupportModal />
      {!walletBrowser && <div className="q-safe-top" />}
      <header className="q-navbar" style={{ top }} data-testid="navbar">
        <div className="q-navbar-left">
          <LogoLink />
          {!compact && <Links />}
        </div>
        <div className="q-navbar-right">
          {!isMobile && <VipAccessButton />}
          {!isMobile && <BlockHeightPill />}
          <LanguagePicker />
          <SettingsPanel />
          {!isMobile && <DeviceLinkButton />}
          {!isMobile && <ReferralShareButton noText />}
          {compact && DEPOSIT_STATES.has(existence) && <DepositCallToAction neutral isInline />}
          <WalletDropdownButton />
          {compact && <MobileMenu />}
        </div>
      </header>
    </>
  );
}
