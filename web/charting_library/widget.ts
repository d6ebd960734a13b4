// The kit's widget: one or more charts in a container, their saved state and the widget's events.
import { applyGrid, gridAreaOf, isLayout, layoutCount } from './layouts';
import { Pane, type PaneState } from './pane';
import { knownStudies } from './studies';
import type { ChartApi, ChartWidget, LayoutType, WidgetEvent, WidgetOptions } from './types';
import './kit.css';

interface SavedState {
  layout?: unknown;
  active?: unknown;
  charts?: unknown;
}

const isPaneState = (v: unknown): v is PaneState =>
  !!v &&
  typeof (v as PaneState).symbol === 'string' &&
  typeof (v as PaneState).resolution === 'string' &&
  typeof (v as PaneState).chartType === 'number';

/** A saved chart as this kit can draw it: unknown studies and malformed compared symbols left out. */
const paneStateOf = (v: PaneState): PaneState => ({
  symbol: v.symbol,
  resolution: v.resolution,
  chartType: v.chartType,
  ...(knownStudies(v.studies) ? { studies: knownStudies(v.studies) } : {}),
  ...(Array.isArray(v.compare) ? { compare: [...new Set(v.compare.filter((c): c is string => typeof c === 'string' && c !== ''))] } : {}),
});

function styleOverrides(o: Record<string, unknown> | undefined) {
  const v = (k: string) => o?.[k] as string | undefined;
  const up = v('mainSeriesProperties.candleStyle.upColor');
  const down = v('mainSeriesProperties.candleStyle.downColor');
  const text = v('scalesProperties.textColor');
  return {
    candle: {
      bar: {
        ...(up ? { upColor: up, upBorderColor: up, upWickColor: up } : {}),
        ...(down ? { downColor: down, downBorderColor: down, downWickColor: down } : {}),
      },
    },
    ...(text ? { xAxis: { tickText: { color: text } }, yAxis: { tickText: { color: text } } } : {}),
  };
}

export class Widget implements ChartWidget {
  private host: HTMLElement;
  private panes: Pane[] = [];
  private active = 0;
  private currentLayout: LayoutType = 's';
  private events = new Map<WidgetEvent, Set<(...args: unknown[]) => void>>();
  private ready = false;
  private readyCbs: (() => void)[] = [];
  private saveTimer: ReturnType<typeof setTimeout> | undefined;
  private resizeObserver: ResizeObserver | undefined;
  private removed = false;
  private symbolTypes: { name: string; value: string }[] = [];

  constructor(private options: WidgetOptions) {
    const container = typeof options.container === 'string' ? document.getElementById(options.container) : options.container;
    if (!container) throw new Error('Chart container not found');
    this.host = document.createElement('div');
    this.host.className = 'kit-widget';
    this.host.style.cssText = `background:${options.overrides?.['paneProperties.background'] ?? '#121218'};font-family:${options.custom_font_family ?? 'sans-serif'}`;
    container.appendChild(this.host);
    const saved = (options.saved_data ?? {}) as SavedState;
    const charts = Array.isArray(saved.charts) ? saved.charts.filter(isPaneState).map(paneStateOf) : [];
    this.currentLayout = isLayout(saved.layout) ? saved.layout : 's';
    const active = Number(saved.active);
    this.active = Number.isInteger(active) && active >= 0 && active < layoutCount(this.currentLayout) ? active : 0;
    const states: PaneState[] = Array.from(
      { length: layoutCount(this.currentLayout) },
      (_, i) => charts[i] ?? { symbol: options.symbol, resolution: options.interval, chartType: 1 },
    );
    states[this.active] = { ...states[this.active], symbol: options.symbol, resolution: options.interval };
    options.datafeed.onReady((config) => {
      if (this.removed) return;
      this.symbolTypes = Array.isArray(config?.symbols_types) ? config.symbols_types : [];
      this.resizeObserver = new ResizeObserver((entries) => {
        for (const e of entries) this.panes.find((p) => p.el === e.target)?.fit();
      });
      applyGrid(this.host, this.currentLayout, []);
      this.panes = states.map((s, i) => this.makePane(s, i));
      this.layoutPanes();
      this.ready = true;
      for (const cb of this.readyCbs.splice(0)) cb();
    });
  }

  onChartReady(cb: () => void) {
    if (this.ready) queueMicrotask(cb);
    else this.readyCbs.push(cb);
  }
  headerReady() {
    return new Promise<void>((resolve) => this.onChartReady(resolve));
  }
  chart(index = this.active): ChartApi {
    const pane = this.panes[index];
    if (!pane) throw new Error(`No chart ${index}`);
    return pane;
  }
  activeChart = () => this.chart(this.active);
  activeChartIndex = () => this.active;
  chartsCount = () => this.panes.length;
  layout = () => this.currentLayout;

  setActiveChart(index: number) {
    if (!this.panes[index] || index === this.active) return;
    this.active = index;
    this.markActive();
    this.emit('activeChartChanged', index);
    this.changed();
  }

  setLayout(layout: LayoutType) {
    if (!isLayout(layout)) throw new Error(`Unknown layout: ${layout}`);
    if (layout === this.currentLayout) return;
    this.currentLayout = layout;
    const count = layoutCount(layout);
    const template = this.panes[this.active]?.snapshot() ?? {
      symbol: this.options.symbol,
      resolution: this.options.interval,
      chartType: 1,
    };
    const states = Array.from({ length: count }, (_, i) => this.panes[i]?.snapshot() ?? { ...template });
    // Charts are built anew in their new cells: a canvas shrunk in place keeps drawing at its old size.
    const old = this.panes;
    for (const p of old) p.destroy();
    this.panes = [];
    applyGrid(this.host, layout, []);
    this.panes = states.map((st, i) => this.makePane(st, i));
    const activeGone = this.active >= count;
    if (activeGone) this.active = 0;
    // The client keeps its order and position lines: they go with their chart, or to the active one.
    old.forEach((p, i) => (this.panes[i] ?? this.panes[this.active]).adoptLines(p));
    if (activeGone) this.emit('activeChartChanged', 0);
    this.layoutPanes();
    this.changed();
  }

  setSymbol(symbol: string, interval: string, cb?: () => void) {
    const pane = this.panes[this.active];
    pane.setSymbol(symbol);
    void pane.setResolution(interval, cb);
  }

  subscribe(event: WidgetEvent, cb: (...args: unknown[]) => void) {
    if (!this.events.has(event)) this.events.set(event, new Set());
    this.events.get(event)!.add(cb);
  }
  unsubscribe(event: WidgetEvent, cb: (...args: unknown[]) => void) {
    this.events.get(event)?.delete(cb);
  }

  save(cb: (state: object) => void) {
    cb({ layout: this.currentLayout, active: this.active, charts: this.panes.map((p) => p.snapshot()) });
  }

  load(state: object) {
    const s = state as SavedState;
    if (isLayout(s.layout)) this.setLayout(s.layout);
    if (Array.isArray(s.charts))
      s.charts
        .filter(isPaneState)
        .map(paneStateOf)
        .forEach((c, i) => {
          const p = this.panes[i];
          if (!p) return;
          p.setSymbol(c.symbol);
          void p.setResolution(c.resolution);
          p.setChartType(c.chartType);
          p.setStudies(c.studies);
          p.setCompared(c.compare);
        });
  }

  resetCache() {
    // Bars are not cached beyond each chart's own series, which resetData reloads.
  }

  async takeClientScreenshot(): Promise<HTMLCanvasElement> {
    const pane = this.panes[this.active];
    const img = new Image();
    img.src = pane.picture();
    await img.decode();
    const canvas = document.createElement('canvas');
    canvas.width = img.width;
    canvas.height = img.height;
    canvas.getContext('2d')!.drawImage(img, 0, 0);
    return canvas;
  }

  remove() {
    this.removed = true;
    clearTimeout(this.saveTimer);
    this.resizeObserver?.disconnect();
    for (const p of this.panes) p.destroy();
    this.panes = [];
    this.host.remove();
  }

  private makePane(state: PaneState, index: number) {
    const pane = new Pane(
      this.host,
      this.options.datafeed,
      state,
      () => this.changed(),
      styleOverrides(this.options.overrides),
      gridAreaOf(this.currentLayout, index),
      (p) =>
        // The pointer in the widget's own box, as the kit reports it.
        this.emit('onPlusClick', { ...p, x: p.x + pane.el.offsetLeft, y: p.y + pane.el.offsetTop }),
      this.symbolTypes,
    );
    pane.el.addEventListener('pointerdown', () => this.setActiveChart(this.panes.indexOf(pane)));
    this.resizeObserver?.observe(pane.el);
    return pane;
  }

  private layoutPanes() {
    applyGrid(
      this.host,
      this.currentLayout,
      this.panes.map((p) => p.el),
    );
    this.markActive();
  }

  private markActive() {
    const many = this.panes.length > 1;
    this.panes.forEach((p, i) => {
      p.el.style.outline = many && i === this.active ? '1px solid #5E85FF' : 'none';
      p.el.dataset.active = String(i === this.active);
    });
  }

  private emit(event: WidgetEvent, ...args: unknown[]) {
    for (const cb of [...(this.events.get(event) ?? [])]) cb(...args);
  }

  private changed() {
    clearTimeout(this.saveTimer);
    this.saveTimer = setTimeout(() => this.emit('onAutoSaveNeeded'), (this.options.auto_save_delay ?? 5) * 1000);
  }
}
