import * as Popover from '@radix-ui/react-popover';
import { lazy, Suspense, useEffect, useRef } from 'react';
import { useTranslation } from 'react-i18next';
import { analytics, ANALYTICS_EVENTS } from '../../../app/analytics';
import { MobileMenuOverlay } from '../../../app/ui/Frames';
import { FullScreenLoader } from '../../../app/ui/FullScreenLoader';
import { ResponsiveModal } from '../../../app/ui/Modal';
import { formatLeverage } from '../../../core/format/numberFormat';
import { useAppStore } from '../../../core/store';
import { selectCurrentMarket } from '../../../core/selectors/marketSelectors';
import { isPlaceholderMarket, maxLeverageOf } from '../../../app/markets/marketKinds';

// The list brings the trading-hours and time-zone code with it: it loads when the selector
// first opens, not with the trade page.
const loadMarkets = () => import('./Markets').then((m) => ({ default: m.Markets }));
const MarketList = lazy(loadMarkets);
// A pointer over the market name starts the download before the click.
const preloadMarkets = () => void loadMarkets().catch(() => {});

function Markets() {
  return (
    <Suspense fallback={<FullScreenLoader className="qt-selector-loader" />}>
      <MarketList />
    </Suspense>
  );
}

function setOpen(open: boolean) {
  const state = useAppStore.getState();
  if (state.showMarketSelector === open) return;
  useAppStore.setState({ showMarketSelector: open });
  const market = selectCurrentMarket(state)?.symbol;
  analytics.track(open ? ANALYTICS_EVENTS.MARKET_SELECTOR_OPENED : ANALYTICS_EVENTS.MARKET_SELECTOR_CLOSED, { market, source: 'ui' });
}

function MarketBadge() {
  const { t } = useTranslation();
  const market = useAppStore(selectCurrentMarket);
  if (!market) return null;
  if (isPlaceholderMarket(market)) return <span className="qt-badge">{t('coming_soon')}</span>;
  if (market.market_type === 'spot') return <span className="qt-badge">SPOT</span>;
  const leverage = maxLeverageOf(market);
  return leverage === null ? null : <span className="qt-badge">{formatLeverage(leverage)}</span>;
}

/** The market name as a button; the popover's trigger passes its own props (and state) through. */
function MarketSelectorTrigger({
  isOpen,
  compact,
  ...button
}: { isOpen: boolean; compact?: boolean } & React.ComponentPropsWithRef<'button'>) {
  const market = useAppStore(selectCurrentMarket);
  return (
    <button
      type="button"
      {...button}
      className={compact ? 'qt-selector-trigger qt-compact' : 'qt-selector-trigger'}
      data-testid="market-selector-trigger"
    >
      <span className="qt-market-name">{market?.symbol ?? '—'}</span>
      <MarketBadge />
      {!compact && <span className={isOpen ? 'qt-chevron qt-open' : 'qt-chevron'} aria-hidden />}
    </button>
  );
}

/** Desktop: a popover under the market name. */
export function MarketSelector() {
  const { t } = useTranslation();
  const open = useAppStore((s) => s.showMarketSelector);
  const triggerRef = useRef<HTMLButtonElement>(null);
  useEffect(() => {
    if (open) triggerRef.current?.scrollIntoView?.({ block: 'nearest' });
  }, [open]);
  return (
    <>
      <MobileMenuOverlay isVisible={open} onClick={() => setOpen(false)} />
      <Popover.Root open={open} onOpenChange={setOpen} modal>
        <Popover.Trigger asChild>
          <MarketSelectorTrigger ref={triggerRef} isOpen={open} onPointerEnter={preloadMarkets} onFocus={preloadMarkets} />
        </Popover.Trigger>
        <Popover.Portal>
          <Popover.Content
            align="start"
            sideOffset={4}
            className="qt-selector-popover"
            aria-label={t('markets')}
            data-testid="market-selector"
            style={{ height: 'min(500px, calc(100vh - 150px))', width: 'min(100vw, 1020px)' }}
            onOpenAutoFocus={(e) => e.preventDefault()}
          >
            <Markets />
          </Popover.Content>
        </Popover.Portal>
      </Popover.Root>
    </>
  );
}

/** Mobile: the same list in a bottom sheet; away from the trade page a wide dialog on desktop too. */
export function MarketSelectorModal({ className }: { className?: string }) {
  const open = useAppStore((s) => s.showMarketSelector);
  return (
    <ResponsiveModal open={open} onOpenChange={setOpen} dataTestId="market-selector" className={className}>
      <Markets />
    </ResponsiveModal>
  );
}

export function MobileMarketSelectorTrigger({ compact }: { compact?: boolean }) {
  const open = useAppStore((s) => s.showMarketSelector);
  return <MarketSelectorTrigger isOpen={open} compact={compact} onClick={() => setOpen(true)} />;
}
