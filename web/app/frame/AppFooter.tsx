import { useTranslation } from 'react-i18next';
import { Link } from 'react-router';
import { usePreference } from '../../core/preferences';
import { useAppStore } from '../../core/store';
import { StatusPill } from '../desktop/StatusPill';
import { useNewestChangelogVersion } from '../desktop/changelogVersion';
import { useLayoutPreference } from '../../core/preferences/layout';
import { useIsGeoRestricted } from '../session/useAccountExistence';
import { useConnectWallet } from '../session/walletHooks';
import { formatInDateOrder } from '../../stream/shaping/dates';
import { useStreamStore } from '../../stream';
import { analytics, EVENTS } from '../analytics';
import { openMarketSelector } from '../layout/hotkeys';
import { useVersionPoll } from '../monitors/versionPoll';
import { useConnectivityHealth } from '../monitors/health';
import { appSettings, frameLinks } from '../settings';
import { useResponsive } from '../ui/responsive';
import { ExternalLink } from './ExternalLink';

/** "LAST_UPDATED_AT: 3/4/2026.ABCDEF1" style build line. */
export function buildLine(label: string, buildDate: string, commitHash: string, dateOrder: string): string {
  let date = buildDate;
  try {
    // The formatter gives "-" for a text that is no date.
    const formatted = formatInDateOrder(buildDate, 'MONTH_DAY_YEAR', dateOrder);
    if (formatted !== '-') date = formatted;
  } catch {
    // An unreadable date is shown as delivered.
  }
  return `${label}: ${date}`.toUpperCase() + '.' + commitHash.slice(0, 7).toUpperCase();
}

function WalletPill() {
  const { t } = useTranslation();
  const geoRestricted = useIsGeoRestricted();
  const existence = useAppStore((s) => s.accountExistence);
  const address = useAppStore((s) => s.l1Address);
  const { connectWallet } = useConnectWallet();
  if (geoRestricted) return <StatusPill dataTestId="wallet-status" color="red" label={t('geo_blocked')} />;
  if (existence === 'KeysDontMatch')
    return (
      <StatusPill
        dataTestId="wallet-status"
        color="orange"
        label={t('authentication_required')}
        onClick={() => {
          analytics.track(EVENTS.AUTHENTICATE_BUTTON_CLICKED, { source: 'app_footer' });
          useAppStore.setState({ showOnboarding: true });
        }}
      />
    );
  if (address) return <StatusPill dataTestId="wallet-status" color="green" label={t('wallet_connected')} />;
  return (
    <StatusPill
      dataTestId="wallet-status"
      color="red"
      label={t('wallet_not_connected')}
      onClick={() => {
        analytics.track(EVENTS.CONNECT_WALLET_BUTTON_CLICKED, { source: 'app_footer' });
        connectWallet();
      }}
    />
  );
}

/** The trade page's thin status bar; the version poll runs whether it is shown or not. */
export function AppFooter({ isTradePage }: { isTradePage: boolean }) {
  const version = useVersionPoll().data;
  const { isMobile } = useResponsive();
  const [showFooter] = useLayoutPreference('showFooter');
  if (!isTradePage || isMobile || !showFooter) return null;
  return <FooterBar version={version} />;
}

function FooterBar({ version }: { version: { commitHash: string; buildDate: string } | undefined }) {
  const { t } = useTranslation();
  const [dateOrder] = usePreference('dateFormatting');
  const changelogVersion = useNewestChangelogVersion();
  const health = useConnectivityHealth().data;
  const streamOpening = useStreamStore((s) => s.wsLoading);
  const serverOk = health?.serverOk ?? false;
  const serverLabel = `${serverOk ? t('online') : t('offline')} / ${t('mainnet')}`;
  return (
    <footer className="q-app-footer" data-testid="app-footer">
      <div className="q-footer-side">
        {health && (
          <ExternalLink href={frameLinks.statusPage} className="q-footer-link">
            <StatusPill dataTestId="server-status" color={serverOk ? 'green' : 'red'} label={serverLabel} />
          </ExternalLink>
        )}
        {streamOpening && <StatusPill dataTestId="ws-status" color="orange" label={t('reconnecting')} />}
        <WalletPill />
      </div>
      <button type="button" className="q-footer-markets" onClick={() => openMarketSelector()}>
        <kbd>⌘K</kbd> {t('open_markets')}
      </button>
      <div className="q-footer-side">
        {appSettings.docsUrl && <ExternalLink href={appSettings.docsUrl}>{t('docs')}</ExternalLink>}
        {appSettings.termsUrl && <ExternalLink href={appSettings.termsUrl}>{t('terms')}</ExternalLink>}
        {changelogVersion && (
          <Link to="/changelog" data-testid="version-text">
            {changelogVersion}
          </Link>
        )}
        {version && (
          <span data-testid="build-text">{buildLine(t('last_updated_at'), version.buildDate, version.commitHash, dateOrder)}</span>
        )}
      </div>
    </footer>
  );
}
