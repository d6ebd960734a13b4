import { useCallback, useEffect, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { analytics } from '../../../app/analytics';
import { Button } from '../../../app/ui/Button';
import { ResponsiveModal } from '../../../app/ui/Modal';
import { OrderDirection } from '../../../core/enums';
import { setDisplayedForm, setOrderDirection, useAppStore } from '../../../core/store';
import { ChartArea } from '../chart/ChartArea';
import { DepthChart } from '../chart/DepthChart';
import { FundingPanel } from '../chart/FundingPanel';
import { MarketDetailsPanel } from '../chart/MarketDetailsPanel';
import { usePrefillRepeatOrder, useMarketStreams } from '../route/tradeHooks';
import { MobileMarketSelectorTrigger } from '../selector/MarketSelector';
import { useCurrentMarket } from '../shared/useCurrentMarket';
import { BookTradesPanel } from '../trades/BookTradesPanel';
import { MobileMarketHeader, MobileStatsHeader } from './MobileMarketHeader';

export type MobileTab = 'price' | 'order_book' | 'trades' | 'depth' | 'funding' | 'details';
const TABS: MobileTab[] = ['price', 'order_book', 'trades', 'depth', 'funding', 'details'];
export const mobileTabsFor = (isSpot: boolean) => TABS.filter((t) => !(isSpot && t === 'funding'));

const FORM_SHEETS = {
  closePosition: 'close_position',
  modifyPosition: 'tp/sl_positions',
  modifyOrder: 'modify_order',
} as const;

export function MobileTradeLayout() {
  const { t } = useTranslation();
  const { isSpot, isPlaceholder } = useCurrentMarket();
  const [tab, setTab] = useState<MobileTab>('price');
  const [sheetOpen, setSheetOpen] = useState(false);
  const formType = useAppStore((s) => s.displayedForm.type);
  useMarketStreams();
  usePrefillRepeatOrder({ onOrderPrefilled: useCallback(() => setSheetOpen(true), []) });

  const leaveFunding = tab === 'funding' && isSpot;
  useEffect(() => {
    if (leaveFunding) setTab('price');
  }, [leaveFunding]);
  if (leaveFunding) return null;

  const choose = (next: MobileTab) => {
    setTab(next);
    analytics.track('Chart Tab Changed', { display: next });
  };
  const sheetTitle = formType in FORM_SHEETS ? FORM_SHEETS[formType as keyof typeof FORM_SHEETS] : null;

  return (
    <div className="qt-mobile" data-testid="mobile-trade-layout">
      <div className="qt-mobile-box">
        <MobileMarketHeader />
      </div>
      <div className="qt-mobile-view">
        {isPlaceholder ? (
          <div className="qt-empty-chart" style={{ height: 450 }}>
            {t('coming_soon')}
          </div>
        ) : (
          <>
            <div role="tablist" className="qt-tabs" data-testid="mobile-tabs">
              {mobileTabsFor(isSpot).map((k) => (
                <button key={k} role="tab" type="button" aria-selected={tab === k} onClick={() => choose(k)}>
                  {t(k)}
                </button>
              ))}
            </div>
            <div className="qt-mobile-area" style={{ height: 450 }}>
              {tab === 'price' && <ChartArea />}
              {(tab === 'order_book' || tab === 'trades') && <BookTradesPanel selectedTab={tab} />}
              {tab === 'depth' && <DepthChart />}
              {tab === 'funding' && <FundingPanel />}
              {tab === 'details' && <MarketDetailsPanel />}
            </div>
          </>
        )}
      </div>
      <div className="qt-slot" data-slot="UserTablesPanel" />
      <ResponsiveModal
        open={sheetOpen}
        onOpenChange={setSheetOpen}
        dataTestId="order-sheet"
        header={
          <div className="qt-sheet-header">
            <MobileMarketSelectorTrigger compact />
            {!isPlaceholder && <MobileStatsHeader />}
          </div>
        }
      >
        <div className="qt-slot" data-slot="OrderForm" />
      </ResponsiveModal>
      {sheetTitle && (
        <ResponsiveModal open onOpenChange={(open) => !open && setDisplayedForm({ type: 'placeOrder' })} title={t(sheetTitle)} dataTestId="form-sheet">
          <div className="qt-slot" data-slot={formType} />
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
