// One chart of the kit: a candle-library chart fed by the datafeed, with volume, marks and lines.
import { ActionType, dispose, DomPosition, init, TooltipShowRule, type Chart, type Crosshair, type KLineData } from 'klinecharts';
import { aggregateBars, RESOLUTION_MS, toSupportedResolution } from '../trading/candles/klineBars';
import { alignToResolution } from '../trading/candles/barAlign';
import { kitTheme } from './theme';
import { candleTypeOf } from './chartTypes';
import { COMPARE_COLOURS, COMPARE_INDICATOR, registerCompareIndicator, type CompareData } from './compareSeries';
import { openCompareDialog, openStudiesDialog } from './dialogs';
import { Emitter } from './emitter';
import { NARROW_PANE_PX, PaneLegend } from './legend';
import { createLineAdapter, type LineRecord } from './lineAdapter';
import { registerKitOverlays } from './overlays';
import { DEFAULT_STUDIES, studyOf, studyPaneId, type Study } from './studies';
import type { ChartApi, KitBar, KitDatafeed, KitMark, KitSearchResult, KitSymbolInfo, LineAdapter } from './types';

let subscriptionSeq = 0;
const FIRST_COUNT = 300;
const PAGE_COUNT = 300;

/** Where the crosshair's plus button was pressed: the price and the pointer in the pane. */
export interface PlusClick {
  symbol: string;
  price: number;
  x: number;
  y: number;
}

export interface PaneState {
  symbol: string;
  resolution: string;
  chartType: number;
  /** The studies drawn (the candle library's indicator names); volume when absent. */
  studies?: string[];
  /** Symbols drawn over the chart for comparison. */
  compare?: string[];
}

const NO_TOOLTIP = { name: '', calcParamsText: '', legends: [], features: [] };

// The candle library converts one point to one point and a list to a list.
const onePoint = <P>(answer: P | P[]): Partial<P> => (Array.isArray(answer) ? (answer[0] ?? {}) : answer);
const pointList = <P>(answer: P | P[]): P[] => (Array.isArray(answer) ? answer : [answer]);

const isSearchResult = (v: unknown): v is KitSearchResult => !!v && typeof (v as KitSearchResult).symbol === 'string';

const toK = (b: KitBar): KLineData => ({
  timestamp: b.time,
  open: b.open,
  high: b.high,
  low: b.low,
  close: b.close,
  volume: b.volume ?? 0,
});

export class Pane implements ChartApi {
  readonly intervalChanged = new Emitter<string>();
  readonly symbolChanged = new Emitter<void>();
  readonly typeChanged = new Emitter<number>();
  readonly dataLoaded = new Emitter<void>();
  readonly el: HTMLDivElement;
  private chart: Chart;
  private info: KitSymbolInfo | null = null;
  private dialogHost: HTMLElement;
  private listenerGuid: string | null = null;
  private baseBars: KitBar[] = [];
  private generation = 0;
  private loaded = false;
  private markIds: string[] = [];
  private legend: PaneLegend;
  private legendTop = -1;
  /** The bar under the crosshair, while there is one. */
  private hovered: KLineData | undefined;
  private sizeWatch: ResizeObserver | null = null;
  private destroyed = false;
  private lines = new Set<LineRecord>();
  /** The compared series' indicator ids, by symbol. */
  private compareIds = new Map<string, string>();
  private closeDialog: (() => void) | null = null;

  constructor(
    host: HTMLElement,
    private datafeed: KitDatafeed,
    private state: PaneState,
    private onChange: () => void,
    styleOverrides: Record<string, unknown>,
    gridArea = '',
    private onPlus: (params: PlusClick) => void = () => {},
    private symbolTypes: { name: string; value: string }[] = [],
  ) {
    registerKitOverlays();
    registerCompareIndicator();
    this.dialogHost = host;
    this.el = document.createElement('div');
    this.el.className = 'kit-pane';
    this.el.style.gridArea = gridArea;
    host.appendChild(this.el);
    this.chart = init(this.el, { styles: kitTheme, timezone: 'UTC' })!;
    // The library gives its surface tab index 1, ahead of the whole page; 0 keeps it in reading order.
    this.el.querySelectorAll<HTMLElement>('[tabindex="1"]').forEach((el) => (el.tabIndex = 0));
    this.legend = new PaneLegend(this.el);
    // Where each line sits now, in the pane's pixels, and where the price pane ends: what a pointer
    // would aim at.
    (this.el as HTMLDivElement & { kitLines?: () => unknown[] }).kitLines = () =>
      [...this.lines].map((l) => ({
        ...l,
        y: onePoint(this.chart.convertToPixel({ value: l.price }, { paneId: 'candle_pane' })).y,
        bottom: this.chart.getSize('candle_pane')?.height ?? 0,
      }));
    // The studies and compared series drawn now, with how many bars each has a value on.
    (this.el as HTMLDivElement & { kitSeries?: () => unknown[] }).kitSeries = () =>
      this.chart.getIndicators().map((i) => ({
        name: i.name,
        shortName: i.shortName,
        paneId: i.paneId,
        drawn: i.result.filter((r) => !!r && Object.values(r).some((v) => typeof v === 'number' && Number.isFinite(v))).length,
        closes: i.name === COMPARE_INDICATOR ? (i.extendData as CompareData).closes : undefined,
      }));
    this.chart.setStyles(styleOverrides);
    // The bar's prices are in the page legend; the price studies' own legends start under it.
    this.chart.setStyles({ candle: { tooltip: { showRule: TooltipShowRule.None } } });
    this.followCrosshair();
    if (typeof ResizeObserver !== 'undefined') {
      this.sizeWatch = new ResizeObserver(() => this.layoutLegend());
      this.sizeWatch.observe(this.el);
    }
    this.state = { ...state, studies: state.studies ?? [...DEFAULT_STUDIES], compare: state.compare ?? [] };
    for (const id of this.state.studies!) this.drawStudy(id);
    this.addPlusButton();
    this.applyType();
    this.chart.setLoadMoreDataCallback(({ type, data, callback }) => {
      if (type !== 'forward' || !data) return callback([], false);
      this.loadOlder(data.timestamp, callback);
    });
    this.load();
  }

  symbol = () => this.state.symbol;
  resolution = () => this.state.resolution;
  chartType = () => this.state.chartType;
  snapshot = (): PaneState => ({ ...this.state, studies: [...(this.state.studies ?? [])], compare: [...(this.state.compare ?? [])] });
  onIntervalChanged = () => this.intervalChanged;
  onSymbolChanged = () => this.symbolChanged;
  onChartTypeChanged = () => this.typeChanged;
  onDataLoaded = () => this.dataLoaded;
  dataReady(cb?: () => void) {
    if (this.loaded) cb?.();
    return this.loaded;
  }
  resize = () => this.chart.resize();
  fit = () => {
    if (this.destroyed) return;
    this.chart.resize();
    // The main series keeps its old bar geometry through a resize until the bar space is set again.
    this.chart.setBarSpace(this.chart.getBarSpace().bar);
    this.chart.scrollToRealTime();
  };
  picture = () => this.chart.getConvertPictureUrl(true, 'png', '#121218');

  setSymbol(symbol: string, cb?: () => void) {
    if (symbol !== this.state.symbol) {
      this.state.symbol = symbol;
      this.load(cb);
      this.symbolChanged.emit();
      this.onChange();
    } else cb?.();
  }

  async setResolution(resolution: string, cb?: () => void) {
    if (resolution !== this.state.resolution) {
      this.state.resolution = resolution;
      this.load(cb);
      this.intervalChanged.emit(resolution);
      this.onChange();
    } else cb?.();
    return true;
  }

  setChartType(type: number, cb?: () => void) {
    if (type !== this.state.chartType) {
      this.state.chartType = type;
      this.applyType();
      this.typeChanged.emit(type);
      this.onChange();
    }
    cb?.();
  }

  resetData() {
    this.load();
  }

  refreshMarks() {
    this.loadMarks();
  }

  clearMarks() {
    for (const id of this.markIds) this.chart.removeOverlay({ id });
    this.markIds = [];
    this.el.dataset.marks = '';
  }

  executeActionById(action: string) {
    if (action === 'compareOrAdd') return this.openDialog(() => this.openCompare());
    if (action === 'insertIndicator') return this.openDialog(() => this.openStudies());
    throw new Error(`Unknown action: ${action}`);
  }

  /** Adds a study, or removes it when the chart draws it already. */
  toggleStudy(study: Study) {
    const studies = this.state.studies ?? [];
    if (studies.includes(study.id)) {
      this.chart.removeIndicator({ name: study.id, paneId: studyPaneId(study) });
      this.state.studies = studies.filter((s) => s !== study.id);
    } else {
      this.drawStudy(study.id);
      this.state.studies = [...studies, study.id];
    }
    this.el.dataset.studies = this.state.studies.join(',');
    this.onChange();
  }

  /** Makes the drawn studies these (volume alone when none are given). */
  setStudies(ids: readonly string[] = DEFAULT_STUDIES) {
    const want = new Set(ids);
    for (const id of this.state.studies ?? []) if (!want.has(id)) this.toggleStudy(studyOf(id)!);
    for (const id of ids) if (!(this.state.studies ?? []).includes(id) && studyOf(id)) this.toggleStudy(studyOf(id)!);
  }

  setCompared(symbols: readonly string[] = []) {
    for (const s of this.state.compare ?? []) if (!symbols.includes(s)) this.removeCompare(s);
    for (const s of symbols) this.addCompare(s);
  }

  addCompare(symbol: string) {
    const compare = this.state.compare ?? [];
    if (symbol === this.state.symbol || compare.includes(symbol)) return;
    this.state.compare = [...compare, symbol];
    this.loadCompare(symbol, this.generation);
    this.onChange();
  }

  removeCompare(symbol: string) {
    const id = this.compareIds.get(symbol);
    if (id) this.chart.removeIndicator({ id });
    this.compareIds.delete(symbol);
    this.state.compare = (this.state.compare ?? []).filter((s) => s !== symbol);
    this.showCompared();
    this.onChange();
  }

  getVisibleRange() {
    const list = this.chart.getDataList();
    const r = this.chart.getVisibleRange();
    const at = (i: number) => list[Math.max(0, Math.min(list.length - 1, i))]?.timestamp ?? 0;
    return list.length ? { from: Math.floor(at(r.from) / 1000), to: Math.floor(at(r.to - 1) / 1000) } : { from: 0, to: 0 };
  }

  getPanes() {
    const range = () => {
      const size = this.chart.getSize('candle_pane', DomPosition.Main);
      if (!size) return null;
      const [top, bottom] = pointList(this.chart.convertFromPixel([{ y: 0 }, { y: size.height }], { paneId: 'candle_pane' }));
      return top?.value === undefined || bottom?.value === undefined ? null : { from: bottom.value, to: top.value };
    };
    return [{ getMainSourcePriceScale: () => ({ getVisibleRange: range }) }];
  }

  createOrderLine(): LineAdapter {
    return createLineAdapter(this.chart, 'order', this.lines);
  }

  createPositionLine(): LineAdapter {
    return createLineAdapter(this.chart, 'position', this.lines);
  }

  /** Takes over the lines of a chart that a layout change replaces. */
  adoptLines(from: Pane) {
    for (const line of [...from.lines]) line.moveTo?.(this.chart, this.lines);
  }

  destroy() {
    this.closeDialog?.();
    this.generation += 1;
    this.destroyed = true;
    this.stopLive();
    this.sizeWatch?.disconnect();
    dispose(this.chart);
    this.el.remove();
  }

  private openDialog(open: () => () => void) {
    this.closeDialog?.();
    this.closeDialog = open();
  }

  private openCompare() {
    return openCompareDialog(this.dialogHost, {
      symbolTypes: this.symbolTypes,
      search: (text, type, onResult) => this.datafeed.searchSymbols(text, '', type, (items) => onResult(items.filter(isSearchResult))),
      mainSymbol: this.state.symbol,
      compared: () => this.state.compare ?? [],
      onAdd: (item) => this.addCompare(item.symbol),
      onRemove: (symbol) => this.removeCompare(symbol),
    });
  }

  private openStudies() {
    return openStudiesDialog(this.dialogHost, { active: () => this.state.studies ?? [], onToggle: (study) => this.toggleStudy(study) });
  }

  private drawStudy(id: string) {
    const study = studyOf(id);
    if (!study) return;
    if (study.onPrice) this.chart.createIndicator(study.id, true, { id: 'candle_pane' });
    else if (study.id === 'VOL')
      // A narrow pane's volume legend would wrap over its bars: the volume is in the page legend there.
      this.chart.createIndicator(
        // An empty answer leaves the library its own legend; its type asks for every member.
        { name: 'VOL', createTooltipDataSource: () => (this.el.clientWidth < NARROW_PANE_PX ? NO_TOOLTIP : {}) as never },
        false,
        { id: studyPaneId(study), height: 72 },
      );
    else this.chart.createIndicator(study.id, false, { id: studyPaneId(study), height: 96 });
    this.el.dataset.studies = (this.state.studies ?? []).join(',');
  }

  /** Fetches a compared symbol's bars like the chart's own and draws them over the candles. */
  private loadCompare(symbol: string, gen: number) {
    const old = this.compareIds.get(symbol);
    if (old) this.chart.removeIndicator({ id: old });
    this.compareIds.delete(symbol);
    this.showCompared();
    this.datafeed.resolveSymbol(
      symbol,
      (info) => {
        if (gen !== this.generation || !(this.state.compare ?? []).includes(symbol)) return;
        const to = Math.floor(Date.now() / 1000);
        const from = to - Math.ceil((FIRST_COUNT * this.baseMs()) / 1000);
        this.datafeed.getBars(
          info,
          this.base,
          { from, to, countBack: FIRST_COUNT, firstDataRequest: true },
          (bars) => {
            if (gen !== this.generation || !(this.state.compare ?? []).includes(symbol)) return;
            const closes = Object.fromEntries(this.shaped(bars).map((b) => [b.time, b.close]));
            const colour = COMPARE_COLOURS[(this.state.compare ?? []).indexOf(symbol) % COMPARE_COLOURS.length];
            const extendData: CompareData = { symbol, colour, closes, decimals: Math.round(Math.log10(Number(info.pricescale ?? 100))) };
            const id = this.chart.createIndicator(
              { name: COMPARE_INDICATOR, shortName: symbol, extendData, styles: { lines: [{ color: colour, size: 1.5 }] } },
              true,
              { id: 'candle_pane' },
            );
            if (typeof id === 'string') this.compareIds.set(symbol, id);
            this.showCompared();
          },
          (reason) => console.error('Compared symbol data failed:', reason),
        );
      },
      (reason) => console.error('Compared symbol failed:', reason),
    );
  }

  private showCompared() {
    this.el.dataset.compare = [...this.compareIds.keys()].join(',');
  }

  /** The plus button at the price axis under the crosshair. */
  private addPlusButton() {
    const plus = document.createElement('button');
    plus.type = 'button';
    plus.textContent = '+';
    plus.title = 'Plus';
    plus.setAttribute('aria-label', 'Plus');
    plus.className = 'kit-plus';
    this.el.appendChild(plus);
    let at: { price: number; x: number; y: number } | null = null;
    let over = false;
    // The library hands every action's data on untyped; the crosshair action's is a Crosshair.
    this.chart.subscribeAction(ActionType.OnCrosshairChange, (data?: unknown) => {
      const d = data as Crosshair | undefined;
      const size = this.chart.getSize('candle_pane', DomPosition.Main);
      if (!d || d.paneId !== 'candle_pane' || d.y === undefined || d.x === undefined || !size || d.x > size.width) {
        if (!over) plus.style.display = 'none';
        return;
      }
      const value = pointList(this.chart.convertFromPixel([{ x: d.x, y: d.y }], { paneId: 'candle_pane' }))[0]?.value;
      if (value === undefined || !Number.isFinite(value)) return;
      at = { price: value, x: d.x, y: d.y };
      plus.style.display = 'block';
      plus.style.left = `${size.width - 20}px`;
      plus.style.top = `${d.y - 9}px`;
    });
    plus.addEventListener('mouseenter', () => (over = true));
    plus.addEventListener('mouseleave', () => (over = false));
    plus.addEventListener('click', () => {
      if (at) this.onPlus({ symbol: this.info?.ticker ?? this.state.symbol, ...at });
    });
  }

  private get base() {
    return toSupportedResolution(this.state.resolution);
  }

  private applyType() {
    this.chart.setStyles({ candle: { type: candleTypeOf(this.state.chartType) } });
  }

  private shaped(bars: KitBar[]): KitBar[] {
    if (this.base === this.state.resolution) return bars;
    return aggregateBars(bars, this.state.resolution, this.base) as KitBar[];
  }

  private stopLive() {
    if (this.listenerGuid) this.datafeed.unsubscribeBars(this.listenerGuid);
    this.listenerGuid = null;
  }

  private load(cb?: () => void) {
    const gen = ++this.generation;
    this.stopLive();
    this.loaded = false;
    this.baseBars = [];
    this.clearMarks();
    this.chart.clearData();
    this.datafeed.resolveSymbol(
      this.state.symbol,
      (info) => {
        if (gen !== this.generation) return;
        this.info = info;
        this.chart.setPrecision({ price: Math.round(Math.log10(Number(info.pricescale ?? 100))) });
        const to = Math.floor(Date.now() / 1000);
        const from = to - Math.ceil((FIRST_COUNT * this.baseMs()) / 1000);
        this.datafeed.getBars(
          info,
          this.base,
          { from, to, countBack: FIRST_COUNT, firstDataRequest: true },
          (bars, meta) => {
            if (gen !== this.generation) return;
            this.baseBars = bars.slice();
            this.chart.applyNewData(this.shaped(bars).map(toK), !meta.noData);
            this.showLegend();
            this.loaded = true;
            this.dataLoaded.emit();
            cb?.();
            this.startLive(info, gen);
            this.loadMarks();
            for (const symbol of this.state.compare ?? []) this.loadCompare(symbol, gen);
          },
          (reason) => console.error('Chart data failed:', reason),
        );
      },
      (reason) => console.error('Chart symbol failed:', reason),
    );
  }

  private baseMs() {
    return RESOLUTION_MS[this.base] ?? 60_000;
  }

  private loadOlder(oldest: number, callback: (bars: KLineData[], more?: boolean) => void) {
    const info = this.info;
    const gen = this.generation;
    if (!info) return callback([], false);
    const to = Math.floor((this.baseBars[0]?.time ?? oldest) / 1000);
    const from = to - Math.ceil((PAGE_COUNT * this.baseMs()) / 1000);
    this.datafeed.getBars(
      info,
      this.base,
      { from, to, countBack: PAGE_COUNT, firstDataRequest: false },
      (bars, meta) => {
        if (gen !== this.generation) return;
        const older = bars.filter((b) => b.time < (this.baseBars[0]?.time ?? Infinity));
        this.baseBars = [...older, ...this.baseBars];
        const shaped = this.shaped(older).filter((b) => b.time < oldest);
        callback(shaped.map(toK), !meta.noData && older.length > 0);
      },
      () => callback([], false),
    );
  }

  private startLive(info: KitSymbolInfo, gen: number) {
    // Unique per subscription: several charts may show the same symbol and resolution.
    this.listenerGuid = `${info.ticker ?? info.name}_#_${this.base}_#_${++subscriptionSeq}`;
    this.datafeed.subscribeBars(
      info,
      this.base,
      (bar) => {
        if (gen !== this.generation) return;
        this.mergeLive(bar);
      },
      this.listenerGuid,
    );
  }

  private mergeLive(bar: KitBar) {
    const bars = this.baseBars;
    const last = bars[bars.length - 1];
    if (last && last.time === bar.time) bars[bars.length - 1] = bar;
    else if (!last || bar.time > last.time) bars.push(bar);
    else return;
    if (this.base === this.state.resolution) {
      this.chart.updateData(toK(bar));
      this.showLegend();
      return;
    }
    const start = alignToResolution(bar.time, this.state.resolution);
    const bucket = bars.filter((b) => alignToResolution(b.time, this.state.resolution) === start);
    const [merged] = aggregateBars(bucket, this.state.resolution, this.base) as KitBar[];
    if (merged) this.chart.updateData(toK(merged));
    this.showLegend();
  }

  /** The bar's figures in the legend: the one under the crosshair, else the newest. */
  private showBar() {
    const list = this.chart.getDataList();
    const { upColor, downColor, noChangeColor } = this.chart.getStyles().candle.bar;
    const decimals = Math.round(Math.log10(Number(this.info?.pricescale ?? 100)));
    this.legend.showBar(this.hovered ?? list[list.length - 1], decimals, { up: upColor, down: downColor, flat: noChangeColor });
  }

  private followCrosshair() {
    this.chart.subscribeAction(ActionType.OnCrosshairChange, (data?: unknown) => {
      this.hovered = (data as Crosshair | undefined)?.kLineData;
      this.showBar();
    });
  }

  /** The legend left of the price axis, and the price studies' canvas legends under it. */
  private layoutLegend() {
    if (this.destroyed) return;
    const axis = this.chart.getSize('candle_pane', DomPosition.YAxis);
    if (axis) this.legend.place(axis.width);
    const top = this.legend.bottom() + 2;
    if (top === this.legendTop) return;
    this.legendTop = top;
    this.chart.setStyles({ candle: { tooltip: { offsetTop: top } } });
  }

  /** Symbol, resolution and the newest bar's prices, as text over the chart. */
  private showLegend() {
    const list = this.chart.getDataList();
    const last = list[list.length - 1];
    this.legend.showSymbol(
      `${this.info?.description && this.info.description !== this.state.symbol ? `${this.state.symbol} · ${String(this.info.description)}` : this.state.symbol} · ${this.state.resolution}`,
    );
    this.showBar();
    this.layoutLegend();
    this.el.dataset.lastTime = last ? String(last.timestamp) : '';
    this.el.dataset.lastClose = last ? String(last.close) : '';
    this.el.dataset.bars = String(list.length);
    this.el.dataset.resolution = this.state.resolution;
    this.el.dataset.symbol = this.state.symbol;
  }

  private loadMarks() {
    const info = this.info;
    const list = this.chart.getDataList();
    if (!info || !this.datafeed.getMarks || list.length === 0) return;
    const gen = this.generation;
    const from = Math.floor(list[0].timestamp / 1000);
    const to = Math.floor(Date.now() / 1000);
    this.datafeed.getMarks(info, from, to, (marks) => gen === this.generation && this.drawMarks(marks), this.state.resolution);
  }

  private drawMarks(marks: KitMark[]) {
    this.clearMarks();
    const byTime = new Map(this.chart.getDataList().map((d) => [d.timestamp, d]));
    const drawn: string[] = [];
    for (const m of marks) {
      const bar = byTime.get(m.time * 1000);
      if (!bar) continue;
      const sell = m.label === 'S';
      const id = this.chart.createOverlay({
        name: 'kitMark',
        points: [{ timestamp: bar.timestamp, value: sell ? bar.high : bar.low }],
        extendData: {
          label: m.label,
          text: m.text,
          background: m.color.background,
          border: m.color.border,
          labelColor: m.labelFontColor,
          size: m.minSize,
        },
      });
      if (typeof id === 'string') {
        this.markIds.push(id);
        drawn.push(m.label);
      }
    }
    this.el.dataset.marks = drawn.join('');
  }
}
