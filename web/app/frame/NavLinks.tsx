import { useState } from 'react';
import { useTranslation } from 'react-i18next';
import { Link, useLocation, useNavigate } from 'react-router';
import { usePreference } from '../../core/preferences';
import { useAppStore } from '../../core/store';
import { useSignOut } from '../session/useResetSession';
import { analytics, EVENTS } from '../analytics';
import {
  CollapsibleContent,
  CollapsibleRoot,
  CollapsibleTrigger,
  DropdownMenu,
  DropdownMenuContent,
  DropdownMenuItem,
  DropdownMenuTrigger,
} from '../ui/DropdownMenu';
import { MobileMenuOverlay } from '../ui/Frames';
import { useMarketSymbolKey } from '../routes/marketSymbolKey';
import { useResponsive } from '../ui/responsive';
import { ExternalLink } from './ExternalLink';
import { MobileAppModal } from './MobileAppModal';
import { openExternalLink } from '../desktop/openExternalLink';
import { navEntries, visibleEntries, type NavEntry, type NavGroup } from './navEntries';

function useEntries() {
  const [mobileLogin] = usePreference('mobileLoginL1Address');
  const marketKey = useMarketSymbolKey();
  return visibleEntries(navEntries(marketKey), mobileLogin !== '');
}

function useRunAction() {
  const [mobileAppOpen, setMobileAppOpen] = useState(false);
  const run = (entry: NavEntry) => {
    if (entry.action === 'mobileApp') setMobileAppOpen(true);
    if (entry.action === 'support') {
      useAppStore.setState({ showFeedback: true });
      analytics.track(EVENTS.SUPPORT_MODAL_OPENED);
    }
  };
  const modal = <MobileAppModal open={mobileAppOpen} onClose={() => setMobileAppOpen(false)} />;
  return { run, modal };
}

const testId = (e: NavEntry) => `navbar-${e.key}-link`;
const isActive = (e: NavEntry, pathname: string) =>
  !!e.target && !e.external && (e.key === 'trade' ? pathname.startsWith('/trade') : pathname === e.target);

function EntryLink({ entry, onDone, className }: { entry: NavEntry; onDone?: () => void; className?: string }) {
  const { t } = useTranslation();
  const { pathname } = useLocation();
  const active = isActive(entry, pathname);
  if (entry.external)
    return (
      <ExternalLink href={entry.target} data-testid={testId(entry)} className={className} onClick={onDone}>
        {t(entry.textKey)}
      </ExternalLink>
    );
  return (
    <Link to={entry.target!} data-testid={testId(entry)} className={className} data-active={active || undefined} onClick={onDone}>
      {t(entry.textKey)}
    </Link>
  );
}

/** The desktop bar's links: main entries, then the "tools" and "more" menus. */
export function Links() {
  const { t } = useTranslation();
  const entries = useEntries();
  const { run, modal } = useRunAction();
  const navigate = useNavigate();
  const follow = (e: NavEntry) => {
    if (e.external) openExternalLink(e.target!);
    else navigate(e.target!);
  };
  const group = (g: NavGroup) => entries.filter((e) => e.group === g);
  const menu = (g: 'tools' | 'more') => (
    <DropdownMenu>
      <DropdownMenuTrigger text={t(g)} data-testid={`navbar-${g}-link`} shape="text" />
      <DropdownMenuContent align="start" className="q-nav-menu">
        {group(g).map((e) => (
          <DropdownMenuItem key={e.key} text={t(e.textKey)} data-testid={testId(e)} onSelect={() => (e.target ? follow(e) : run(e))} />
        ))}
      </DropdownMenuContent>
    </DropdownMenu>
  );
  return (
    <nav className="q-nav-links">
      {group('main').map((e) => (
        <EntryLink key={e.key} entry={e} className="q-nav-link" />
      ))}
      {menu('tools')}
      {menu('more')}
      {modal}
    </nav>
  );
}

/** The phone and tablet menu: every entry, groups collapsible, and the disconnect button. */
export function MobileMenu() {
  const { t } = useTranslation();
  const { isMobile } = useResponsive();
  const [open, setOpenState] = useState(false);
  const entries = useEntries();
  const { run, modal } = useRunAction();
  const address = useAppStore((s) => s.l1Address);
  const existence = useAppStore((s) => s.accountExistence);
  const signOut = useSignOut();
  const setOpen = (next: boolean) => {
    if (next === open) return;
    setOpenState(next);
    analytics.track(next ? EVENTS.HAMBURGER_MENU_OPENED : EVENTS.HAMBURGER_MENU_CLOSED);
  };
  const close = () => setOpen(false);
  const group = (g: NavGroup) => entries.filter((e) => e.group === g);
  const item = (e: NavEntry) =>
    e.target ? (
      <EntryLink key={e.key} entry={e} onDone={close} className="q-mobile-nav-item" />
    ) : (
      <button
        key={e.key}
        type="button"
        className="q-mobile-nav-item"
        data-testid={testId(e)}
        onClick={() => {
          run(e);
          close();
        }}
      >
        {t(e.textKey)}
      </button>
    );
  const showDisconnect = address !== '' || existence === 'ShouldDeposit';
  return (
    <>
      <button
        type="button"
        className="q-hamburger"
        data-open={open || undefined}
        aria-label={open ? 'Close navigation menu' : 'Open navigation menu'}
        aria-expanded={open}
        onClick={() => setOpen(!open)}
      >
        <span />
        <span />
        <span />
      </button>
      {isMobile && <MobileMenuOverlay isVisible={open} onClick={close} />}
      {open && (
        <div className="q-mobile-nav" data-testid="mobile-nav">
          {group('main').map(item)}
          {(['tools', 'more'] as const).map((g) => (
            <CollapsibleRoot key={g}>
              <CollapsibleTrigger className="q-mobile-nav-group">{t(g)}</CollapsibleTrigger>
              <CollapsibleContent className="q-mobile-nav-indent">{group(g).map(item)}</CollapsibleContent>
            </CollapsibleRoot>
          ))}
          {showDisconnect && (
            <button
              type="button"
              className="q-textbtn q-textbtn-neutral"
              onClick={() => {
                void signOut();
                close();
              }}
            >
              {t('disconnect')}
            </button>
          )}
        </div>
      )}
      {modal}
    </>
  );
}
