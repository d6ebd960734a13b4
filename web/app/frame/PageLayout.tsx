import type { ReactNode } from 'react';
import { useTranslation } from 'react-i18next';
import { useLayoutPreference } from '../../core/preferences/layout';
import { analytics, EVENTS } from '../analytics';
import { Button } from '../ui/Button';
import { useCanTrade } from '../session/useAccountExistence';
import { useResponsive } from '../ui/responsive';
import { useAppStore } from '../../core/store';
import { mergeClassNames } from '../ui/mergeClassNames';
import { AppFooter } from './AppFooter';
import { Navbar } from './Navbar';
import { VipAccessButton } from './SupportModal';
import { TopBanner } from './TopBanner';

export interface PageLayoutProps {
  title?: ReactNode;
  subtitle?: ReactNode;
  customHeader?: ReactNode;
  desktopActions?: ReactNode;
  mobileActions?: ReactNode;
  breadcrumbs?: ReactNode;
  isTradePage?: boolean;
  isPortfolioPage?: boolean;
  className?: string;
  children?: ReactNode;
}

function TierSwitchButton() {
  const { t } = useTranslation();
  const canTrade = useCanTrade();
  const tier = useAppStore((s) => s.userTier);
  if (!canTrade || !tier) return null;
  return (
    <Button
      variant="neutral"
      size="sm"
      startIcon={tier === 'premium' ? 'premium' : 'standard'}
      tooltip={t('switch_account_tier')}
      aria-label={t('switch_account_tier')}
      onClick={() => {
        analytics.track(EVENTS.TIER_SWITCH_BUTTON_CLICKED);
        useAppStore.setState({ showAccountTierSwitch: true });
      }}
    />
  );
}

/** The frame of every page: bar, banner, footer, then the content column. */
export function PageLayout(props: PageLayoutProps) {
  const {
    title,
    subtitle,
    customHeader,
    desktopActions,
    mobileActions,
    breadcrumbs,
    isTradePage = false,
    isPortfolioPage = false,
    className,
    children,
  } = props;
  const { isMobile } = useResponsive();
  const [showFooter] = useLayoutPreference('showFooter');
  return (
    <div className={mergeClassNames('q-page-layout', isTradePage && 'q-page-layout-trade')} data-testid="page-layout">
      <Navbar />
      <TopBanner />
      <AppFooter isTradePage={isTradePage} />
      <main
        className={mergeClassNames(
          'q-page-column',
          isTradePage ? 'q-page-column-trade' : 'q-page-column-page',
          isTradePage && showFooter && !isMobile && 'q-with-footer',
          className,
        )}
      >
        {breadcrumbs}
        {!isTradePage &&
          (customHeader ?? (
            <div className="q-page-header">
              <div className="q-page-heading">
                <div className="q-page-title-row">
                  {/* A page that passes no title (the not-found page, a page drawing its own) gets no empty heading. */}
                  {title !== '' && title != null && <h1 className="q-page-title">{title}</h1>}
                  {isPortfolioPage && <TierSwitchButton />}
                  {isPortfolioPage && <VipAccessButton />}
                </div>
                {subtitle && <div className="q-page-subtitle">{subtitle}</div>}
              </div>
              <div className="q-page-actions">{isMobile ? mobileActions : desktopActions}</div>
            </div>
          ))}
        {children}
      </main>
    </div>
  );
}
