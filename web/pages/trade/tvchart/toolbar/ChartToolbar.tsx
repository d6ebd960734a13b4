// The strip above the charts: section tabs, view switch, layouts, fullscreen, resolutions and menus.
import { useEffect, useRef, type ReactNode } from 'react';
import { useTranslation } from 'react-i18next';
import { analytics, EVENTS } from '../../../../app/analytics';
import {
  DropdownMenu,
  DropdownMenuContent,
  DropdownMenuGroup,
  DropdownMenuItem,
  DropdownMenuTrigger,
} from '../../../../app/ui/DropdownMenu';
import { Icon } from '../../../../app/ui/Icon';
import { useResponsive } from '../../../../app/ui/responsive';
import { useAppStore } from '../../../../core/store';
import { clearLastSymbolForFirstChart } from '../../../../core/storage/accessors';
import type { ChartWidget, LayoutType } from '../../../../charting_library/types';
import { selectIsCurrentMarketSpot } from '../../../../core/selectors/marketSelectors';
import { useCanTrade } from '../../../../app/session/useAccountExistence';
import { isChartSection, type ChartSection } from '../../chart/chartSections';
import { useLayoutPreference, useLayoutStore } from '../../../../core/preferences/layout/layoutStore';
import { guarded } from '../guard';
import { SUPPORTED_RESOLUTIONS } from '../symbolInfo';
import { copyScreenshot, saveScreenshot } from './screenshot';
import {
  CHART_TYPES,
  KLINE_STYLES,
  klineStyleEntry,
  chartElements,
  chartTypeEntry,
  elementChanges,
  LAYOUT_ROWS,
  layoutIcon,
  layoutLabel,
  moreTriggerText,
  orderDisplayed,
  resolutionLabel,
  toggleDisplayed,
  type ChartElement,
} from './toolbarModel';
import { useChartToPreferences } from './useChartToPreferences';
import { useFullscreen } from './useFullscreen';
import { scrollStrip, useScrollEdges } from './useScrollEdges';
import { moveAlongTabs, tabStop } from '../../../../app/ui/rovingFocus';

export interface ChartToolbarProps {
  active: ChartSection;
  onSelect: (s: ChartSection) => void;
  widget?: ChartWidget | null;
  /** The chart's picture as a PNG address, for a chart that is not the kit's widget. */
  picture?: () => Promise<string>;
}

export function ChartToolbar({ active, onSelect, widget = null, picture }: ChartToolbarProps) {
  const { isMobile } = useResponsive();
  const [isFullscreen, toggleFullscreen] = useFullscreen(active);
  const [layout] = useLayoutPreference('chartLayout');
  useEffect(() => {
    if (layout === 's') clearLastSymbolForFirstChart();
  }, [layout]);
  useChartToPreferences(widget);
  return (
    <div className="qt-chart-toolbar" data-testid="chart-toolbar">
      {!isMobile && !isFullscreen && (
        <PrimaryTabs active={active} onSelect={onSelect}>
          {isChartSection(active) && <ViewControls active={active} onSelect={onSelect} widget={widget} onFullscreen={toggleFullscreen} />}
        </PrimaryTabs>
      )}
      {(active === 'price' || active === 'kline') && (
        <SecondaryControls active={active} widget={widget} onSelect={onSelect} picture={picture} />
      )}
    </div>
  );
}

function PrimaryTabs({ active, onSelect, children }: { active: ChartSection; onSelect: (s: ChartSection) => void; children: ReactNode }) {
  const { t } = useTranslation();
  const isSpot = useAppStore(selectIsCurrentMarketSpot);
  const tabs: ChartSection[] = isSpot ? ['price', 'details'] : ['price', 'funding', 'details'];
  const selected = active === 'funding' || active === 'details' ? active : 'price';
  return (
    <div className="qt-chart-primary">
      <div role="tablist" className="qt-tabs" onKeyDown={moveAlongTabs}>
        {tabs.map((s) => (
          <button
            key={s}
            role="tab"
            type="button"
            aria-selected={s === selected}
            tabIndex={tabStop(s === selected)}
            onClick={() => {
              analytics.track(EVENTS.CHART_TAB_CHANGED, { tab: s });
              onSelect(s);
            }}
          >
            {t(s)}
          </button>
        ))}
      </div>
      {children}
    </div>
  );
}

const VIEWS = [
  ['price', 'TradingView', 'tradingview'],
  ['kline', 'Original', 'kline'],
  ['depth', 'Depth', 'depth'],
] as const;

function ViewControls({
  active,
  onSelect,
  widget,
  onFullscreen,
}: {
  active: ChartSection;
  onSelect: (s: ChartSection) => void;
  widget: ChartWidget | null;
  onFullscreen: () => void;
}) {
  const { t } = useTranslation();
  const [layout, setLayout] = useLayoutPreference('chartLayout');
  const onMain = active === 'price';
  const shown = onMain ? layout || 's' : 's';
  const chooseLayout = (id: string) =>
    guarded('Failed to set layout:', () => {
      widget?.setLayout(id as LayoutType);
      setLayout(id);
      analytics.track(EVENTS.TRADINGVIEW_MULTILAYOUT_CHANGED, { layout: id });
    });
  return (
    <div className="qt-chart-views">
      {VIEWS.map(([s, label, display]) => (
        <button
          key={s}
          type="button"
          aria-pressed={active === s}
          onClick={() => {
            analytics.track(s === 'depth' ? EVENTS.CHART_TAB_CHANGED : EVENTS.TRADING_CHART_CHANGED, { display });
            onSelect(s);
          }}
        >
          {label}
        </button>
      ))}
      <DropdownMenu>
        <DropdownMenuTrigger
          shape="text"
          size="sm"
          hideChevron
          disabled={!onMain || !widget}
          title={onMain ? undefined : t('use_tradingview')}
          aria-label={`Layout: ${layoutLabel(shown)}`}
          startIcon={layoutIcon(shown)}
          text=""
        />
        <DropdownMenuContent align="end">
          {LAYOUT_ROWS.map((row, i) => (
            <div key={i} className="qt-layout-row" role="group">
              {row.map(([id, label, icon]) => (
                <DropdownMenuItem key={id} text={label} startIcon={icon} selected={id === shown} onSelect={() => chooseLayout(id)} />
              ))}
            </div>
          ))}
        </DropdownMenuContent>
      </DropdownMenu>
      <button
        type="button"
        disabled={active !== 'price' && active !== 'kline'}
        title={active === 'depth' ? t('fullscreen_not_available') : undefined}
        aria-label="fullscreen"
        onClick={onFullscreen}
      >
        <Icon icon="expand" className="q-size-14" />
      </button>
    </div>
  );
}

function SecondaryControls({
  active,
  widget,
  onSelect,
  picture: own,
}: {
  active: ChartSection;
  widget: ChartWidget | null;
  onSelect: (s: ChartSection) => void;
  picture?: () => Promise<string>;
}) {
  const { t } = useTranslation();
  const { isMobile } = useResponsive();
  const resolution = useAppStore((s) => String(s.preferences.candlestickResolution));
  const [displayedRaw, setDisplayed] = useLayoutPreference('displayedTimeframes');
  const displayed = displayedRaw.map(String);
  const [chartType, setChartTypePref] = useLayoutPreference('chartType');
  const onMain = active === 'price';

  const chooseResolution = (r: string) => {
    if (widget) guarded('Failed to set resolution:', () => void widget.activeChart().setResolution(r));
    useAppStore.getState().setPreference('candlestickResolution', r);
  };
  const chooseType = (id: number) =>
    guarded('Failed to set chart type:', () => {
      widget?.activeChart().setChartType(id);
      setChartTypePref(id);
    });
  const picture = own ?? (async () => (await widget!.takeClientScreenshot()).toDataURL('image/png'));
  const hidden = SUPPORTED_RESOLUTIONS.filter((r) => !displayed.includes(r));
  // On a phone the strip scrolls sideways, with an arrow on each side that has more.
  const strip = useRef<HTMLDivElement>(null);
  const edges = useScrollEdges(strip, isMobile);

  return (
    <div className="qt-chart-strip">
      {isMobile && edges.left && (
        <button type="button" className="qt-scroll-arrow" aria-label="Scroll left" onClick={() => scrollStrip(strip.current, -1)}>
          ‹
        </button>
      )}
      <div ref={strip} className="qt-chart-secondary" role="toolbar" aria-label="Chart controls">
        {orderDisplayed(displayed).map((r) => (
          <button key={r} type="button" className="qt-res" aria-pressed={r === resolution} onClick={() => chooseResolution(r)}>
            {resolutionLabel(r)}
          </button>
        ))}
        <DropdownMenu>
          <DropdownMenuTrigger
            shape="text"
            size="sm"
            aria-label="More resolutions"
            text={moreTriggerText(resolution, displayed, t('more'))}
          />
          <DropdownMenuContent align="start">
            <div className="qt-menu-title">{t('more')}</div>
            <DropdownMenuGroup className="qt-res-grid" aria-label={t('more')}>
              {hidden.map((r) => (
                <DropdownMenuItem key={r} text={resolutionLabel(r)} selected={r === resolution} onSelect={() => chooseResolution(r)} />
              ))}
            </DropdownMenuGroup>
            <div className="qt-menu-title">{t('displayed_timeframes')}</div>
            <DropdownMenuGroup aria-label={t('displayed_timeframes')}>
              {SUPPORTED_RESOLUTIONS.map((r) => (
                <DropdownMenuItem
                  key={r}
                  text={resolutionLabel(r)}
                  selected={displayed.includes(r)}
                  onSelect={(e) => {
                    e.preventDefault();
                    setDisplayed(toggleDisplayed(displayed, r));
                  }}
                />
              ))}
            </DropdownMenuGroup>
          </DropdownMenuContent>
        </DropdownMenu>
        {onMain && (
          <>
            <button
              type="button"
              aria-label="Compare"
              onClick={() =>
                guarded('Failed to open compare symbol dialog:', () => widget?.activeChart().executeActionById('compareOrAdd'))
              }
            >
              ⇄
            </button>
            <button
              type="button"
              aria-label="Indicators"
              className="qt-indicators-button"
              onClick={() => guarded('Failed to open indicator dialog:', () => widget?.activeChart().executeActionById('insertIndicator'))}
            />
            <DropdownMenu>
              <DropdownMenuTrigger
                shape="text"
                size="sm"
                aria-label={`Chart type: ${chartTypeEntry(chartType)[0]}`}
                title={chartTypeEntry(chartType)[0]}
                startIcon={chartTypeEntry(chartType)[2]}
                text=""
              />
              <DropdownMenuContent align="start">
                {CHART_TYPES.map(([label, id, icon]) => (
                  <DropdownMenuItem key={id} text={label} startIcon={icon} selected={id === chartType} onSelect={() => chooseType(id)} />
                ))}
              </DropdownMenuContent>
            </DropdownMenu>
          </>
        )}
        {active === 'kline' && (
          <DropdownMenu>
            <DropdownMenuTrigger
              shape="text"
              size="sm"
              aria-label={`Chart type: ${klineStyleEntry(chartType)[0]}`}
              title={klineStyleEntry(chartType)[0]}
              startIcon={klineStyleEntry(chartType)[2]}
              text=""
            />
            <DropdownMenuContent align="start">
              {KLINE_STYLES.map(([label, id, icon]) => (
                <DropdownMenuItem
                  key={id}
                  text={label}
                  startIcon={icon}
                  selected={id === klineStyleEntry(chartType)[1]}
                  onSelect={() => setChartTypePref(id)}
                />
              ))}
            </DropdownMenuContent>
          </DropdownMenu>
        )}
        <ChartElementsMenu />
        {(onMain || own) && (
          <DropdownMenu>
            <DropdownMenuTrigger shape="text" size="sm" hideChevron aria-label="Screenshot" text="📷" disabled={!widget && !own} />
            <DropdownMenuContent align="end">
              <DropdownMenuItem text={t('copy_screenshot')} onSelect={() => void copyScreenshot(picture, t('copied_to_clipboard'))} />
              <DropdownMenuItem text={t('save_screenshot')} onSelect={() => void saveScreenshot(picture)} />
            </DropdownMenuContent>
          </DropdownMenu>
        )}
        {isMobile && (
          <DropdownMenu>
            <DropdownMenuTrigger shape="text" size="sm" aria-label="Chart provider" text={onMain ? 'TradingView' : t('original')} />
            <DropdownMenuContent align="end">
              {(['price', 'kline'] as const).map((s) => (
                <DropdownMenuItem
                  key={s}
                  text={s === 'price' ? 'TradingView' : t('original')}
                  selected={s === active}
                  onSelect={() => {
                    analytics.track(EVENTS.TRADING_CHART_CHANGED, { display: s === 'price' ? 'tradingview' : 'kline' });
                    onSelect(s);
                    useLayoutStore.getState().setLayoutPreference('chartProvider', s === 'price' ? 'tradingview' : 'klinecharts');
                  }}
                />
              ))}
            </DropdownMenuContent>
          </DropdownMenu>
        )}
      </div>
      {isMobile && edges.right && (
        <button type="button" className="qt-scroll-arrow" aria-label="Scroll right" onClick={() => scrollStrip(strip.current, 1)}>
          ›
        </button>
      )}
    </div>
  );
}

function ChartElementsMenu() {
  const { t } = useTranslation();
  const isSpot = useAppStore(selectIsCurrentMarketSpot);
  const canTrade = useCanTrade();
  const prefs = useAppStore((s) => s.preferences);
  const layoutPrefs = useLayoutStore((s) => s.layoutPreferences);
  const valueOf = (e: ChartElement) =>
    Boolean(e.layout ? layoutPrefs[e.setting as 'showQuickMarketOrder'] : prefs[e.setting as 'showRawPrices']);
  const toggle = (e: ChartElement) => {
    const value = !valueOf(e);
    for (const [key, v] of Object.entries(elementChanges(e.setting, value))) {
      if (key === 'showQuickMarketOrder' || key === 'showQuickLimitOrder') useLayoutStore.getState().setLayoutPreference(key, v);
      else useAppStore.getState().setPreference(key as 'showRawPrices', v);
    }
    analytics.track(EVENTS.SETTINGS_CHANGED, { setting: e.analytics, value });
  };
  return (
    <DropdownMenu>
      <DropdownMenuTrigger shape="text" size="sm" text={t('chart_elements')} />
      <DropdownMenuContent align="start">
        {chartElements(isSpot, canTrade).map((e) => (
          <DropdownMenuItem
            key={e.setting}
            text={t(e.textKey)}
            explanation={e.explanation && t(e.explanation[0], e.explanation[1])}
            selected={valueOf(e)}
            disabled={e.setting === 'showLiquidationLine' && !prefs.showPositionLine}
            onSelect={(ev) => {
              ev.preventDefault();
              toggle(e);
            }}
          />
        ))}
      </DropdownMenuContent>
    </DropdownMenu>
  );
}
