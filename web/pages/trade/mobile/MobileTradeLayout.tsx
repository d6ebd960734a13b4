import { Suspense, useCallback, useEffect, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { analytics } from '../../../app/analytics';
import { markFirstScreenDrawn } from '../../../app/startup/firstScreen';
import { Button } from '../../../app/ui/Button';
import { ResponsiveModal } from '../../../app/ui/Modal';
import { OrderDirection } from '../../../trading/orderModel/accountEnums';
import { setDisplayedForm, setOrderDirection, useAppStore } from '../../../core/store';
import { ChartArea } from '../chart/ChartArea';
import { DepthChart, FundingPanel } from '../chart/lazyCharts';
import { MarketDetailsPanel } from '../chart/MarketDetailsPanel';
import { useCanTrade } from '../../../app/session/useAccountExistence';
import { OrderSizeSection } from '../../order-entry';
import { BuySellToggle } from '../../order-entry';
import { OrderTypeSelector } from '../../order-entry';
import { PlaceOrder } from '../../order-entry';
import { ModifyOrderPanel } from '../../order-entry';
import { ModifyPositionPanel, ModifyPositionTypeSelector } from '../../order-entry';
import { RfqPanel } from '../../order-entry';
import { RfqProvider, usePreloadRfqPanel } from '../../order-entry';
import { useRfqSideLock } from '../../order-entry';
import { PerpsAccountButtons } from '../grid/PanelSlots';
import { useRfqAvailability, useRfqTabGuard } from '../../order-entry';
import { usePrefillRepeatOrder, useOrderFormResets } from '../../order-entry';
import { MobileMarketSelectorTrigger } from '../selector/MarketSelector';
import { useCurrentMarket } from '../shared/useCurrentMarket';
import { BookTradesPanel } from '../trades/BookTradesPanel';
import { MobileMarketHeader, MobileStatsHeader } from './MobileMarketHeader';
import { UserTablesSlot } from '../grid/PanelSlots';
import { moveAlongTabs, tabStop } from '../../../app/ui/rovingFocus';

type MobileTab = 'price' | 'order_book' | 'trades' | 'depth' | 'funding' | 'details';
const TABS: MobileTab[] = ['price', 'order_book', 'trades', 'depth', 'funding', 'details'];
const mobileTabsFor = (isSpot: boolean) => TABS.filter((t) => !(isSpot && t === 'funding'));

const FORM_SHEETS = {
  closePosition: 'close_position',
  modifyPosition: 'tp/sl_positions',
  modifyOrder: 'modify_order',
} as const;

export function MobileTradeLayout() {
  return (
    <RfqProvider>
      <MobileTradeBody />
    </RfqProvider>
  );
}

/** The order sheet's body: the same pieces as the desktop order panel, under the sheet's header. */
function MobileOrderForm() {
  const canTrade = useCanTrade();
  const { shouldShowRFQ, canShowRFQTab } = useRfqAvailability();
  usePreloadRfqPanel(canShowRFQTab);
  const sideLock = useRfqSideLock(shouldShowRFQ);
  return (
    <div className="qo-panel" data-testid="order-panel">
      {canTrade && <PerpsAccountButtons />}
      <OrderTypeSelector />
      <BuySellToggle {...sideLock} />
      {shouldShowRFQ ? <RfqPanel /> : <PlaceOrder />}
    </div>
  );
}

function FormSheetContent({ formType }: { formType: keyof typeof FORM_SHEETS }) {
  if (formType === 'closePosition') return <OrderSizeSection />;
  if (formType === 'modifyOrder') return <ModifyOrderPanel />;
  return (
    <>
      <ModifyPositionTypeSelector />
      <hr className="qo-divider" />
      <ModifyPositionPanel withHeader={false} />
    </>
  );
}

function MobileTradeBody() {
  const { t } = useTranslation();
  const { isSpot, isPlaceholder } = useCurrentMarket();
  const [tab, setTab] = useState<MobileTab>('price');
  const [sheetOpen, setSheetOpen] = useState(false);
  const formType = useAppStore((s) => s.displayedForm.type);
  useOrderFormResets();
  useRfqTabGuard();
  usePrefillRepeatOrder({ onOrderPrefilled: useCallback(() => setSheetOpen(true), []) });
  // The phone opens on the chart, not the book: the chart is its first screen, so the chart kit
  // must not wait out the limit for book rows that are not shown.
  useEffect(() => markFirstScreenDrawn(), []);

  const leaveFunding = tab === 'funding' && isSpot;
  useEffect(() => {
    if (leaveFunding) setTab('price');
  }, [leaveFunding]);
  if (leaveFunding) return null;

  const choose = (next: MobileTab) => {
    setTab(next);
    analytics.track('Chart Tab Changed', { display: next });
  };
  const sheetForm = formType in FORM_SHEETS ? (formType as keyof typeof FORM_SHEETS) : null;

  return (
    <div className="qt-mobile" data-testid="mobile-trade-layout">
      <div className="qt-mobile-box">
        <MobileMarketHeader />
      </div>
      <div className="qt-mobile-view">
        {isPlaceholder ? (
          <div className="qt-empty-chart" style={{ height: 450 }}>
            <img className="qt-empty-chart-picture" src="/empty-chart.svg" alt="" aria-hidden="true" />
            <span className="qt-empty-chart-note">{t('coming_soon')}</span>
          </div>
        ) : (
          <>
            <div role="tablist" className="qt-tabs" data-testid="mobile-tabs" onKeyDown={moveAlongTabs}>
              {mobileTabsFor(isSpot).map((k) => (
                <button key={k} role="tab" type="button" aria-selected={tab === k} tabIndex={tabStop(tab === k)} onClick={() => choose(k)}>
                  {t(k)}
                </button>
              ))}
            </div>
            <div className="qt-mobile-area" style={{ height: 450 }}>
              {tab === 'price' && <ChartArea />}
              {(tab === 'order_book' || tab === 'trades') && <BookTradesPanel selectedTab={tab} />}
              <Suspense fallback={null}>
                {tab === 'depth' && <DepthChart />}
                {tab === 'funding' && <FundingPanel />}
              </Suspense>
              {tab === 'details' && <MarketDetailsPanel />}
            </div>
          </>
        )}
      </div>
      <UserTablesSlot height={432} />
      <ResponsiveModal
        open={sheetOpen}
        onOpenChange={setSheetOpen}
        dataTestId="order-sheet"
        title={t('trade')}
        header={
          <div className="qt-sheet-header">
            <MobileMarketSelectorTrigger compact />
            {!isPlaceholder && <MobileStatsHeader />}
          </div>
        }
      >
        <MobileOrderForm />
      </ResponsiveModal>
      {sheetForm && (
        <ResponsiveModal
          open
          onOpenChange={(open) => !open && setDisplayedForm({ type: 'placeOrder' })}
          title={t(FORM_SHEETS[sheetForm])}
          dataTestId="form-sheet"
        >
          <FormSheetContent formType={sheetForm} />
        </ResponsiveModal>
      )}
      {!sheetOpen && formType === 'placeOrder' && !isPlaceholder && (
        <div className="qt-mobile-buttons" data-testid="mobile-trade-buttons">
          <Button
            variant="buyLong"
            text={t(isSpot ? 'buy' : 'buy_long')}
            onClick={() => {
              setOrderDirection(OrderDirection.Long);
              setSheetOpen(true);
            }}
          />
          <Button
            variant="sellShort"
            text={t(isSpot ? 'sell' : 'sell_short')}
            onClick={() => {
              setOrderDirection(OrderDirection.Short);
              setSheetOpen(true);
            }}
          />
        </div>
      )}
    </div>
  );
}
