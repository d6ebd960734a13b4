import { memo, useMemo, type ReactNode } from 'react';
import { absoluteStrategy, verticalCompactor } from 'react-grid-layout/core';
import { ResponsiveGridLayout, type Layout, type ResponsiveLayouts } from 'react-grid-layout';
import 'react-grid-layout/css/styles.css';
import { useAppStore } from '../../../core/store';
import { ChartArea } from '../chart/ChartArea';
import { FavoritesBar } from '../infoBar/FavoritesBar';
import { MarketInfoBar } from '../infoBar/MarketInfoBar';
import type { GridItem } from '../../../core/preferences/layout/tradeLayouts';
import { useElementExtent } from '../shared/useElementExtent';
import { BookTradesPanel, OrderBookContainer, TradesContainer } from '../trades/BookTradesPanel';
import { GRID_BREAKPOINTS, GRID_COLS, GRID_MARGIN, GRID_ROW_HEIGHT, type GridBreakpoint } from './gridLayouts';
import { AccountOverviewSlot, OrderPanelSlot, UserTablesSlot } from './PanelSlots';
import { useTradeLayouts } from './useTradeLayouts';
import { SecondPass, useSecondPass } from './SecondPass';

/** A strip across the top of an item that alone starts a drag, with a resize mark in the corner. */
function GridItemEditHandle() {
  return (
    <>
      <div className="qt-edit-strip" data-rgl-drag="" />
      <div className="qt-edit-corner" />
    </>
  );
}

function FavoritesEditHandle() {
  return (
    <>
      <div className="qt-edit-cover" data-rgl-drag="" />
      <div className="qt-edit-corner" />
    </>
  );
}

function Item({ edit, children, clip }: { edit: boolean; children: ReactNode; clip?: boolean }) {
  return (
    <div className={clip ? 'qt-grid-item qt-clip' : 'qt-grid-item'}>
      {edit && <GridItemEditHandle />}
      {children}
    </div>
  );
}

/**
 * The desktop trade page: eight panels in a 28-column grid the user can rearrange in edit mode.
 * Each panel reads its own state, so the screen's re-renders (a market record refreshed) stop here.
 */
export const TradeGrid = memo(function TradeGrid() {
  const edit = useAppStore((s) => !!s.preferences.customizableEditMode);
  const { orderBookTradesLayout, activeLayouts, showSeparateOrderBookAndTrades, saveLayouts } = useTradeLayouts();
  const [boxRef, width] = useElementExtent<HTMLDivElement>('width');
  const later = useSecondPass();
  const layouts = activeLayouts;
  const heights = useMemo(() => {
    const rows = Object.fromEntries(
      Object.values(activeLayouts)
        .flat()
        .map((it: GridItem) => [it.i, it.h]),
    );
    return rows;
  }, [activeLayouts]);

  const onLayoutChange = (_current: Layout, all: ResponsiveLayouts<GridBreakpoint>) => {
    saveLayouts(all);
  };

  const children = [
    <div key="InfoBox">
      <Item edit={edit}>
        <SecondPass shown={later}>
          <MarketInfoBar />
        </SecondPass>
      </Item>
    </div>,
    <div key="Favorites">
      <div className="qt-grid-item">
        <SecondPass shown={later}>
          <FavoritesBar />
        </SecondPass>
        {edit && <FavoritesEditHandle />}
      </div>
    </div>,
    <div key="TvAndCharts">
      <Item edit={edit}>
        <SecondPass shown={later}>
          <ChartArea />
        </SecondPass>
      </Item>
    </div>,
    <div key="OrderBook">
      <Item edit={edit}>{showSeparateOrderBookAndTrades ? <OrderBookContainer /> : <BookTradesPanel />}</Item>
    </div>,
    ...(showSeparateOrderBookAndTrades
      ? [
          <div key="Trades">
            <Item edit={edit} clip>
              <SecondPass shown={later}>
                <TradesContainer />
              </SecondPass>
            </Item>
          </div>,
        ]
      : []),
    <div key="PlaceOrder">
      <Item edit={edit}>
        <SecondPass shown={later}>
          <OrderPanelSlot />
        </SecondPass>
      </Item>
    </div>,
    <div key="AccountOverview">
      <Item edit={edit}>
        <SecondPass shown={later}>
          <AccountOverviewSlot />
        </SecondPass>
      </Item>
    </div>,
    <div key="UserPositionsAndOrderTables">
      <Item edit={edit}>
        <SecondPass shown={later}>
          <UserTablesSlot />
        </SecondPass>
      </Item>
    </div>,
  ];

  return (
    <div
      className="qt-grid-box"
      ref={boxRef}
      data-testid="trade-grid"
      data-arrangement={orderBookTradesLayout}
      data-edit={edit || undefined}
    >
      {width > 0 && (
        <ResponsiveGridLayout
          key={orderBookTradesLayout}
          width={width}
          breakpoints={GRID_BREAKPOINTS}
          cols={GRID_COLS}
          layouts={layouts}
          rowHeight={GRID_ROW_HEIGHT}
          margin={GRID_MARGIN}
          containerPadding={[0, 0]}
          compactor={verticalCompactor}
          positionStrategy={absoluteStrategy}
          dragConfig={{ enabled: edit, handle: '[data-rgl-drag]' }}
          resizeConfig={{ enabled: edit, handles: ['se'] }}
          onLayoutChange={onLayoutChange}
        >
          {children}
        </ResponsiveGridLayout>
      )}
    </div>
  );
});
