import { useEffect, useState, type ReactNode } from 'react';
import { useTranslation } from 'react-i18next';
import { analytics } from '../../../app/analytics';
import { useResponsive } from '../../../app/ui/responsive';
import { CompactSelect } from '../shared/CompactSelect';
import { useLayoutPreference } from '../../../core/preferences/layout/layoutStore';
import type { OrderBookTradesLayout } from '../../../core/preferences/layout/layoutSchema';
import { OrderBookView } from '../orderBook/OrderBookView';
import { OrderBookControlOptions, OrderBookGroupBySelect, SideFilter, UnitSelect } from '../orderBook/OrderBookControls';
import { TradesList } from './TradesList';
import { TradesControlOptions, TradesSizeFilterSelect, TradeTypeSelector } from './TradesControls';
import { useBookTradesFilters } from './useBookTradesFilters';
import { moveAlongTabs, tabStop } from '../../../app/ui/rovingFocus';

export type BookTradesTab = 'order_book' | 'trades';
const CHART_TAB_CHANGED = 'Chart Tab Changed';
const ARRANGEMENTS: OrderBookTradesLayout[] = ['tab', 'stacked', 'large'];

function LayoutSelector() {
  const [layout, setLayout] = useLayoutPreference('orderBookTradesLayout');
  return (
    <span className="qt-layout-selector" data-testid="layout-selector">
      <CompactSelect
        options={ARRANGEMENTS.map((a) => ({ value: a, text: a[0].toUpperCase() + a.slice(1) }))}
        value={layout}
        onChange={setLayout}
        testId="layout-selector-trigger"
        label="Change order book and trades layout"
      />
    </span>
  );
}

function PanelHeader({
  title,
  rightContent,
  hideLayoutSelector,
}: {
  title: string;
  rightContent?: ReactNode;
  hideLayoutSelector?: boolean;
}) {
  const { t } = useTranslation();
  return (
    <div className="qt-panel-header">
      <span className="qt-tab">{t(title)}</span>
      <span className="qt-panel-header-right">{rightContent ?? (hideLayoutSelector ? null : <LayoutSelector />)}</span>
    </div>
  );
}

/** The book and the trades as tabs of one panel ("tab" arrangement and mobile). */
export function BookTradesPanel({ selectedTab }: { selectedTab?: BookTradesTab }) {
  const { t } = useTranslation();
  const { isMobile } = useResponsive();
  const [tab, setTab] = useState<BookTradesTab>(selectedTab ?? 'order_book');
  const f = useBookTradesFilters();
  const [mobileAmount, setMobileAmount] = useState<'size' | 'total'>('total');
  useEffect(() => {
    if (selectedTab) setTab(selectedTab);
  }, [selectedTab]);

  if (isMobile) {
    return tab === 'trades' ? (
      <div className="qt-panel" data-testid="book-trades-panel">
        <div className="qt-controls">
          <SideFilter value={f.selectedTradesSide} onChange={f.setSelectedTradesSide} testId="trades-side" scope="trades" />
          <TradeTypeSelector isLiquidationSelected={f.isLiquidationSelected} setIsLiquidationSelected={f.setIsLiquidationSelected} />
          <TradesSizeFilterSelect />
        </div>
        <TradesList selectedSide={f.selectedTradesSide} isLiquidationSelected={f.isLiquidationSelected} />
      </div>
    ) : (
      <div className="qt-panel" data-testid="book-trades-panel">
        <div className="qt-controls">
          <OrderBookGroupBySelect />
          <CompactSelect
            options={[
              { value: 'size', text: t('size') },
              { value: 'total', text: t('total') },
            ]}
            value={mobileAmount}
            onChange={setMobileAmount}
            testId="ob-amount"
          />
          <UnitSelect sizeOptions={f.sizeOptions} isAmountInBase={f.isAmountInBase} setIsAmountInBase={f.setIsAmountInBase} />
        </div>
        <OrderBookView selectedSide="all" isAmountInBase={f.isAmountInBase} isTotalSelected={mobileAmount === 'total'} />
      </div>
    );
  }

  const choose = (next: BookTradesTab) => {
    setTab(next);
    analytics.track(CHART_TAB_CHANGED, { display: next });
  };
  return (
    <div className="qt-panel" data-testid="book-trades-panel">
      <div className="qt-panel-header">
        <div role="tablist" className="qt-tabs" onKeyDown={moveAlongTabs}>
          {(['order_book', 'trades'] as const).map((k) => (
            <button
              key={k}
              role="tab"
              type="button"
              aria-selected={tab === k}
              tabIndex={tabStop(tab === k)}
              className={tab === k ? 'qt-tab qt-selected' : 'qt-tab'}
              data-testid={`tab-${k}`}
              onClick={() => choose(k)}
            >
              {t(k)}
            </button>
          ))}
        </div>
        <LayoutSelector />
      </div>
      {tab === 'order_book' ? (
        <>
          <OrderBookControlOptions
            sizeOptions={f.sizeOptions}
            isAmountInBase={f.isAmountInBase}
            setIsAmountInBase={f.setIsAmountInBase}
            selectedOBSide={f.selectedOBSide}
            setSelectedOBSide={f.setSelectedOBSide}
          />
          <OrderBookView selectedSide={f.selectedOBSide} isAmountInBase={f.isAmountInBase} />
        </>
      ) : (
        <>
          <TradesControlOptions
            selectedTradesSide={f.selectedTradesSide}
            setSelectedTradesSide={f.setSelectedTradesSide}
            isLiquidationSelected={f.isLiquidationSelected}
            setIsLiquidationSelected={f.setIsLiquidationSelected}
          />
          <TradesList selectedSide={f.selectedTradesSide} isLiquidationSelected={f.isLiquidationSelected} />
        </>
      )}
    </div>
  );
}

/** The book on its own ("stacked" and "large" arrangements). */
export function OrderBookContainer() {
  const [layout] = useLayoutPreference('orderBookTradesLayout');
  const f = useBookTradesFilters();
  return (
    <div className="qt-panel" data-testid="order-book-container">
      <PanelHeader title="order_book" hideLayoutSelector={layout === 'large'} />
      <OrderBookControlOptions
        sizeOptions={f.sizeOptions}
        isAmountInBase={f.isAmountInBase}
        setIsAmountInBase={f.setIsAmountInBase}
        selectedOBSide={f.selectedOBSide}
        setSelectedOBSide={f.setSelectedOBSide}
      />
      <OrderBookView selectedSide={f.selectedOBSide} isAmountInBase={f.isAmountInBase} />
    </div>
  );
}

/** The trades on their own ("stacked" and "large" arrangements). */
export function TradesContainer() {
  const [layout] = useLayoutPreference('orderBookTradesLayout');
  const f = useBookTradesFilters();
  const controls = (
    <TradesControlOptions
      selectedTradesSide={f.selectedTradesSide}
      setSelectedTradesSide={f.setSelectedTradesSide}
      isLiquidationSelected={f.isLiquidationSelected}
      setIsLiquidationSelected={f.setIsLiquidationSelected}
    />
  );
  return (
    <div className="qt-panel" data-testid="trades-container">
      {layout === 'stacked' ? <PanelHeader title="trades" rightContent={controls} /> : <PanelHeader title="trades" />}
      {layout !== 'stacked' && controls}
      <TradesList selectedSide={f.selectedTradesSide} isLiquidationSelected={f.isLiquidationSelected} />
    </div>
  );
}
