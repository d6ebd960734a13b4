import { useState } from 'react';
import { useTranslation } from 'react-i18next';
import { useLocation } from 'react-router';
import { getCustomServer } from '../../core/environment';
import { clearAuthToken, isImpersonating } from '../../core/storage/accessors';
import { usePreference } from '../../core/preferences';
import { useAppStore } from '../../core/store';
import { selectCurrentMarket, selectIsCurrentMarketReduceOnly } from '../../core/selectors/marketSelectors';
import { selectIsOpenInterestLimitReached } from '../../core/selectors/statsSelectors';
import { useLayoutPreference } from '../../core/preferences/layout';
import { useIsGeoRestricted } from '../session/useAccountExistence';
import { walletServices } from '../session/walletServices';
import { analytics, EVENTS } from '../analytics';
import { RichText, SafeExternalLink, renderRichText } from '../i18n/RichText';
import { appSettings } from '../settings';
import { useConnectivityHealth } from '../monitors/health';
import { formatCountdown, useMaintenanceTimer } from '../monitors/useMaintenanceTimer';
import { IGNORE_MAINTENANCE_KEY } from '../monitors/useUrlFlags';
import { useResponsive } from '../ui/responsive';
import { Banner } from './Banner';
import { chooseBanner } from './bannerRules';

const readBypass = () => {
  try {
    return localStorage.getItem(IGNORE_MAINTENANCE_KEY) === 'true';
  } catch {
    return false;
  }
};

function useForceRender() {
  const [, set] = useState(0);
  return () => set((n) => n + 1);
}

/** The single most important notice of the moment, below the navigation bar. */
export function TopBanner() {
  const { t } = useTranslation();
  const { t: tSettings } = useTranslation('settings');
  const rerender = useForceRender();
  const { pathname } = useLocation();
  const { isMobile } = useResponsive();
  const walletAddress = useAppStore((s) => s.l1Address);
  const marketActive = useAppStore((s) => selectCurrentMarket(s)?.status === 'active');
  const reduceOnly = useAppStore(selectIsCurrentMarketReduceOnly);
  const oiReached = useAppStore(selectIsOpenInterestLimitReached);
  const [editMode, setEditMode] = usePreference('customizableEditMode');
  const [lastClosed, setLastClosed] = useLayoutPreference('lastClosedAnnouncement');
  const [closedDeposit, setClosedDeposit] = useLayoutPreference('closedDepositBanner');
  // The checkout's banner follows the integration a deposit would use, not the stored choice alone.
  const depositIntegration = walletServices.useSelectedDepositIntegration();
  const [closedThisPage, setClosedThisPage] = useState<string | null>(null);
  const countdown = useMaintenanceTimer();
  const health = useConnectivityHealth().data;
  const geoRestricted = useIsGeoRestricted();
  const announcement = String(tSettings('announcement', { defaultValue: '' }) ?? '').trim();
  const announcementShown = announcement !== '' && announcement !== lastClosed && announcement !== closedThisPage;

  const choice = chooseBanner({
    walletKnown: walletAddress !== '',
    impersonating: isImpersonating(),
    ignoringMaintenance: readBypass(),
    countdownSeconds: countdown,
    customServer: getCustomServer(),
    onTradePath: pathname.startsWith('/trade'),
    isMobile,
    editMode,
    offline: health?.online === false,
    geoRestricted,
    marketActive,
    reduceOnly,
    openInterestLimitReached: oiReached,
    announcement: announcementShown ? announcement : null,
    depositBanner: !closedDeposit && depositIntegration === 'funkit',
  });
  if (!choice) return null;
  const exit = t('exit', { defaultValue: 'Exit' });

  switch (choice.kind) {
    case 'impersonation':
      return (
        <Banner
          variant="danger"
          text="⚠️ You are currently impersonating..."
          primaryAction={{
            text: exit,
            onClick: () => {
              clearAuthToken();
              rerender();
            },
          }}
        />
      );
    case 'maintenanceBypass':
      return (
        <Banner
          variant="danger"
          text="⚠️ You are ignoring scheduled maintenance screen"
          primaryAction={{
            text: exit,
            onClick: () => {
              localStorage.removeItem(IGNORE_MAINTENANCE_KEY);
              // Without the query, so a bypass parameter in the address cannot set the key again.
              window.location.assign(window.location.pathname);
            },
          }}
        />
      );
    case 'countdown':
      return <Banner variant="danger" text={t('maintenance_countdown_banner', { time: formatCountdown(choice.seconds) })} />;
    case 'customServer':
      return <Banner variant="danger" text={`You are using a custom server: ${choice.name}`} />;
    case 'editMode':
      return (
        <Banner
          variant="warning"
          text={t('customizable_edit_mode_banner')}
          primaryAction={{ text: t('click_here_to_exit'), onClick: () => setEditMode(false) }}
        />
      );
    case 'offline':
      return <Banner variant="danger" text={t('offline_title')} />;
    case 'geo':
      return (
        <Banner
          variant="danger"
          text={
            <RichText
              i18nKey={choice.walletKnown ? 'geo_banner_user_address' : 'geo_banner_no_user_address'}
              components={{ ToSLink: (c) => <SafeExternalLink href={appSettings.termsUrl}>{c}</SafeExternalLink> }}
            />
          }
        />
      );
    case 'reduceOnly':
      return <Banner variant="danger" text={t('market_reduce_only_banner')} />;
    case 'oiLimit':
      return <Banner variant="danger" text={t('oi_limit_reached_banner')} />;
    case 'announcement':
      return (
        <Banner
          variant="primary"
          text={<AnnouncementText text={choice.text} />}
          onClose={() => {
            analytics.track(EVENTS.BANNER_DISMISSED, { banner_type: 'announcement' });
            setLastClosed(choice.text);
            setClosedThisPage(choice.text);
          }}
        />
      );
    case 'deposit':
      return (
        <Banner
          variant="primary"
          text={
            <span className="q-banner-deposit">
              <span className="q-funkit-logo" aria-hidden />
              {t('funkit_banner')}
            </span>
          }
          onClose={() => {
            analytics.track(EVENTS.BANNER_DISMISSED, { banner_type: 'deposit' });
            setClosedDeposit(true);
          }}
        />
      );
  }
}

function AnnouncementText({ text }: { text: string }) {
  return <>{renderRichText(text, { DiscordLink: (c) => <SafeExternalLink href={appSettings.discordUrl}>{c}</SafeExternalLink> })}</>;
}
