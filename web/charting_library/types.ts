// The widget, chart, line and datafeed calls the client makes of the chart kit.
export interface KitBar {
  time: number;
  open: number;
  high: number;
  low: number;
  close: number;
  volume?: number;
}
export interface KitSymbolInfo {
  name: string;
  ticker?: string;
  pricescale?: number;
  [field: string]: unknown;
}
export interface KitPeriodParams {
  from: number;
  to: number;
  countBack: number;
  firstDataRequest: boolean;
}
export interface KitMark {
  id: string;
  time: number;
  color: { background: string; border: string };
  text: string;
  label: string;
  labelFontColor: string;
  minSize: number;
}
/** A symbol the datafeed's search found (the kit reads these fields of each result). */
export interface KitSearchResult {
  symbol: string;
  description?: string;
  ticker?: string;
  type?: string;
}
export interface KitDatafeedConfig {
  supported_resolutions: string[];
  symbols_types?: { name: string; value: string }[];
}
export interface KitDatafeed {
  onReady(cb: (config: KitDatafeedConfig) => void): void;
  searchSymbols(input: string, exchange: string, type: string, onResult: (items: unknown[]) => void): void;
  resolveSymbol(name: string, onResolve: (info: KitSymbolInfo) => void, onError: (reason: string) => void): void;
  getBars(
    info: KitSymbolInfo,
    resolution: string,
    period: KitPeriodParams,
    onHistory: (bars: KitBar[], meta: { noData: boolean }) => void,
    onError: (reason: string) => void,
  ): void;
  getMarks?(info: KitSymbolInfo, from: number, to: number, onData: (marks: KitMark[]) => void, resolution: string): void;
  subscribeBars(info: KitSymbolInfo, resolution: string, onBar: (bar: KitBar) => void, listenerGuid: string): void;
  unsubscribeBars(listenerGuid: string): void;
}

export interface Subscription<T> {
  subscribe(obj: object | null, cb: (value: T) => void): void;
  unsubscribe(obj: object | null, cb: (value: T) => void): void;
}

/** The kit's order and position line drawings: chained setters, getters and button callbacks. */
export interface LineAdapter {
  remove(): void;
  getPrice(): number;
  setPrice(price: number): LineAdapter;
  getText(): string;
  setText(text: string): LineAdapter;
  getQuantity(): string;
  setQuantity(q: string): LineAdapter;
  setEditable(v: boolean): LineAdapter;
  getEditable(): boolean;
  setCancellable(v: boolean): LineAdapter;
  getCancellable(): boolean;
  setLineColor(c: string): LineAdapter;
  setLineStyle(s: number): LineAdapter;
  setLineLength(l: number, unit?: string): LineAdapter;
  setBodyBorderColor(c: string): LineAdapter;
  setBodyBackgroundColor(c: string): LineAdapter;
  setBodyTextColor(c: string): LineAdapter;
  setQuantityBorderColor(c: string): LineAdapter;
  setQuantityBackgroundColor(c: string): LineAdapter;
  setCancelButtonBackgroundColor(c: string): LineAdapter;
  setCancelButtonIconColor(c: string): LineAdapter;
  setCancelButtonBorderColor(c: string): LineAdapter;
  setCloseButtonBorderColor(c: string): LineAdapter;
  setCloseButtonBackgroundColor(c: string): LineAdapter;
  setCloseButtonIconColor(c: string): LineAdapter;
  setReverseButtonBorderColor(c: string): LineAdapter;
  setReverseButtonBackgroundColor(c: string): LineAdapter;
  setReverseButtonIconColor(c: string): LineAdapter;
  setCancelTooltip(t: string): LineAdapter;
  setTooltip(t: string): LineAdapter;
  setModifyTooltip(t: string): LineAdapter;
  setProtectTooltip(t: string): LineAdapter;
  onCancel(cb: () => void): LineAdapter;
  onModify(cb: () => void): LineAdapter;
  onMove(cb: () => void): LineAdapter;
  onClose(cb: () => void): LineAdapter;
  onReverse(cb: () => void): LineAdapter;
}

export interface ChartApi {
  symbol(): string;
  resolution(): string;
  setSymbol(symbol: string, cb?: () => void): void;
  setResolution(resolution: string, cb?: () => void): Promise<boolean>;
  chartType(): number;
  setChartType(type: number, cb?: () => void): void;
  onIntervalChanged(): Subscription<string>;
  onSymbolChanged(): Subscription<void>;
  onChartTypeChanged(): Subscription<number>;
  onDataLoaded(): Subscription<void>;
  dataReady(cb?: () => void): boolean;
  refreshMarks(): void;
  clearMarks(): void;
  resetData(): void;
  executeActionById(action: string): void;
  /** The visible time range in Unix seconds; 0 .. 0 before any data. */
  getVisibleRange(): { from: number; to: number };
  /** The chart's panes; the first holds the main series and its price scale. */
  getPanes(): { getMainSourcePriceScale(): { getVisibleRange(): { from: number; to: number } | null } | null }[];
  createOrderLine(): LineAdapter;
  createPositionLine(): LineAdapter;
}

export type WidgetEvent = 'onAutoSaveNeeded' | 'activeChartChanged' | 'onPlusClick';
export type LayoutType = 's' | '2h' | '2v' | '3h' | '3v' | '2-1' | '3s' | '4h' | '4v' | '4s' | '2-2' | '4';

export interface WidgetOptions {
  container: string | HTMLElement;
  datafeed: KitDatafeed;
  symbol: string;
  interval: string;
  library_path?: string;
  theme?: string;
  custom_css_url?: string;
  custom_font_family?: string;
  autosize?: boolean;
  timezone?: string;
  locale?: string;
  saved_data?: object;
  auto_save_delay?: number;
  disabled_features?: string[];
  enabled_features?: string[];
  overrides?: Record<string, unknown>;
  settings_overrides?: Record<string, unknown>;
  loading_screen?: { backgroundColor?: string; foregroundColor?: string };
  context_menu?: { items_processor?: (items: unknown[], actions: unknown) => Promise<unknown[]> };
}

export interface ChartWidget {
  onChartReady(cb: () => void): void;
  headerReady(): Promise<void>;
  chart(index?: number): ChartApi;
  activeChart(): ChartApi;
  activeChartIndex(): number;
  setActiveChart(index: number): void;
  chartsCount(): number;
  layout(): LayoutType;
  setLayout(layout: LayoutType): void;
  setSymbol(symbol: string, interval: string, cb?: () => void): void;
  subscribe(event: WidgetEvent, cb: (...args: unknown[]) => void): void;
  unsubscribe(event: WidgetEvent, cb: (...args: unknown[]) => void): void;
  save(cb: (state: object) => void): void;
  load(state: object): void;
  resetCache(): void;
  takeClientScreenshot(): Promise<HTMLCanvasElement>;
  remove(): void;
}
