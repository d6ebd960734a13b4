import { memo, Suspense, useEffect } from 'react';
import { useTranslation } from 'react-i18next';
import { Banner } from '../../../app/frame/Banner';
import { FullScreenLoader } from '../../../app/ui/FullScreenLoader';
import { markFirstScreenDrawn } from '../../../app/startup/firstScreen';
import { isMobileViewport, useResponsive } from '../../../app/ui/responsive';
import { preloadableLazy } from '../../../app/routes/preloadableLazy';
import { MarketAnnouncementModal } from '../infoBar/MarketAnnouncementModal';
import { TradeGrid } from '../grid/TradeGrid';
import { MarketSelector, MarketSelectorModal } from '../selector/MarketSelector';
import { useCurrentMarket } from '../shared/useCurrentMarket';
import { useOrderFormResets, useSpotOrderKindGuard } from '../../order-entry';
import { ChartArea } from '../chart/ChartArea';
import { AccountOverviewStats } from '../../order-entry';
import { AdjustSlippageModal, AdjustSLTPSlippageModal } from '../../order-entry';
import { UserTablesSlot } from '../grid/PanelSlots';
import { loadWhen } from '../../../app/layout/loadWhen';
import { Modal } from '../../../app/ui/Modal';
import { useAppStore } from '../../../core/store/appStore';
import { setDisplayedForm } from '../../../core/store/orderFormActions';
import { OrderSizeSection } from '../../order-entry';
import { useMarketFeed } from '../../../stream/connection/useFeeds';

// The phone layout has a chunk of its own (the desktop never draws it); a page that opens narrow
// fetches it with this one.
const { Component: MobileTradeLayout, preload: preloadMobileLayout } = preloadableLazy(() =>
  import('../mobile/MobileTradeLayout').then((m) => ({ default: m.MobileTradeLayout })),
);
if (isMobileViewport()) preloadMobileLayout().catch(() => {});

// Dialogs that open from a flag load the first time it is set, not with the first screen.
const OrderTypesModal = loadWhen(
  () => useAppStore((s) => s.orderTypesEducationType !== null),
  () => import('../../order-entry/dialogs').then((m) => m.OrderTypesModal),
);
const ReversePositionModal = loadWhen(
  () => useAppStore((s) => Boolean(s.showReversePositionModal)),
  () => import('../../order-entry/dialogs').then((m) => m.ReversePositionModal),
);
const CloseAllPositionsModal = loadWhen(
  () => useAppStore((s) => Boolean(s.showCloseAllPositionsModal)),
  () => import('../../portfolio/dialogs').then((m) => m.CloseAllPositionsModal),
);
const AdjustLeverageModal = loadWhen(
  () => useAppStore((s) => Boolean(s.showLeverageModal)),
  () => import('../../order-entry/dialogs').then((m) => m.AdjustLeverageModal),
);
const MarginModeModal = loadWhen(
  () => useAppStore((s) => Boolean(s.showMarginModeModal)),
  () => import('../../order-entry/dialogs').then((m) => m.MarginModeModal),
);

/** The page's one level-one heading: the grid shows the market name in its selector, not as a title. */
function TradeHeading({ symbol }: { symbol: string }) {
  const { t } = useTranslation();
  return <h1 className="q-sr-only">{`${t('trade')} ${symbol}`}</h1>;
}

// It reads all it shows from the store: the route re-rendering for a new market list stops here
// instead of redrawing every panel.
export const TradeScreen = memo(function TradeScreen() {
  const blocked = useSpotOrderKindGuard();
  const { isMobile } = useResponsive();
  const { market, isPlaceholder, isSpot } = useCurrentMarket();
  if (blocked || !market) return null;

  if (market.status !== 'active' && !isPlaceholder) {
    return isMobile ? <MobileDelistedMarketPage /> : <DelistedMarketPage />;
  }
  return (
    <div className="qt-screen" data-testid="trade-page" data-market={market.symbol}>
      <TradeHeading symbol={market.symbol} />
      {isMobile ? (
        <Suspense fallback={<FullScreenLoader />}>
          <MobileTradeLayout />
        </Suspense>
      ) : (
        <TradeGrid />
      )}
      {isMobile && <MarketSelectorModal />}
      <OrderTypesModal />
      <MarketAnnouncementModal />
      <AdjustSlippageModal />
      <AdjustSLTPSlippageModal />
      <ReversePositionModal />
      <CloseAllPositionsModal />
      {/* Trading-mode dialogs mount here with their features. */}
      {!isSpot && (
        <>
          <AdjustLeverageModal />
          <MarginModeModal />
        </>
      )}
    </div>
  );
});

/**
 * A delisted market has no order column, but its positions can still be closed from the tables:
 * a row's close opens the close form here, and close-all its own dialog.
 */
function DelistedClosing() {
  const { t } = useTranslation();
  const closing = useAppStore((s) => s.displayedForm.type === 'closePosition');
  return (
    <>
      <CloseAllPositionsModal />
      {closing && (
        <Modal open onOpenChange={(open) => !open && setDisplayedForm({ type: 'placeOrder' })} title={t('close_position')}>
          <OrderSizeSection />
        </Modal>
      )}
    </>
  );
}

// The frame's danger banner, held at the top of the page while the chart and tables scroll under it.
function DelistedBanner() {
  const { t } = useTranslation();
  return <Banner variant="danger" text={t('delisted_market_banner')} className="qt-delisted-banner" dataTestId="delisted-banner" />;
}

/** An inactive market: its chart and the user's tables, with no market channels. */
function DelistedMarketPage() {
  // No order book here to say the first screen is drawn: the page itself is it, so the chart kit
  // need not wait out the limit behind its loader.
  useEffect(() => markFirstScreenDrawn(), []);
  return (
    <div className="qt-delisted" data-testid="delisted-market-page">
      <DelistedBanner />
      <MarketSelector />
      <div className="qt-delisted-chart">
        <ChartArea />
      </div>
      <div className="qt-delisted-row">
        <UserTablesSlot height={400} />
        <AccountOverviewStats />
      </div>
      <DelistedClosing />
    </div>
  );
}

function MobileDelistedMarketPage() {
  useOrderFormResets();
  useMarketFeed(useAppStore((s) => s.currentMarketId));
  return (
    <div className="qt-delisted qt-delisted-mobile" data-testid="delisted-market-page">
      <DelistedBanner />
      <MarketSelectorModal />
      <div className="qt-delisted-chart qt-delisted-chart-mobile">
        <ChartArea />
      </div>
      <UserTablesSlot height={400} />
      <DelistedClosing />
    </div>
  );
}
