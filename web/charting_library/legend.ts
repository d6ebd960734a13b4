// A pane's legend: the symbol line and the bar's open, high, low, close and volume, as page text
// kept inside the plot area. The candle library's own legend is drawn on its canvas and wraps
// into rows over the price labels and the volume bars of a narrow pane; this one stays on its
// lines and ends in an ellipsis.
import type { KLineData } from 'klinecharts';

/** Panes narrower than this (kit.css says the same) put the figures under the symbol and leave the
 * volume study's own legend out: its figure is in this one. */
export const NARROW_PANE_PX = 560;
const GAP_PX = 8;

export interface BarColours {
  up: string;
  down: string;
  flat: string;
}

const compactVolume = new Intl.NumberFormat('en-US', { notation: 'compact', maximumFractionDigits: 3 });

export class PaneLegend {
  readonly el: HTMLDivElement;
  private symbol: HTMLDivElement;
  private prices: HTMLDivElement;
  private volume: HTMLDivElement;
  private priceFormat = new Intl.NumberFormat('en-US', { minimumFractionDigits: 2, maximumFractionDigits: 2 });
  private decimals = 2;

  constructor(host: HTMLElement) {
    this.el = document.createElement('div');
    this.el.className = 'kit-legend';
    this.el.dataset.testid = 'kit-legend';
    this.symbol = document.createElement('div');
    this.symbol.className = 'kit-legend-symbol';
    this.prices = document.createElement('div');
    this.prices.className = 'kit-legend-prices';
    this.volume = document.createElement('div');
    this.volume.className = 'kit-legend-volume';
    this.el.append(this.symbol, this.prices, this.volume);
    host.appendChild(this.el);
  }

  showSymbol(text: string) {
    this.symbol.textContent = text;
  }

  /** The bar's figures; none clears them. */
  showBar(bar: KLineData | undefined, decimals: number, colours: BarColours) {
    if (decimals !== this.decimals) {
      this.decimals = decimals;
      this.priceFormat = new Intl.NumberFormat('en-US', { minimumFractionDigits: decimals, maximumFractionDigits: decimals });
    }
    if (!bar) {
      this.prices.replaceChildren();
      this.volume.replaceChildren();
      return;
    }
    const colour = bar.close > bar.open ? colours.up : bar.close < bar.open ? colours.down : colours.flat;
    const item = (title: string, value: string) => {
      const el = document.createElement('span');
      el.className = 'kit-legend-item';
      const figure = document.createElement('span');
      figure.style.color = colour;
      figure.textContent = value;
      el.append(`${title} `, figure);
      return el;
    };
    const price = (v: number) => this.priceFormat.format(v);
    // Spaces between the figures, so that the text reads as words where it is copied or spoken.
    const prices = [item('O', price(bar.open)), item('H', price(bar.high)), item('L', price(bar.low)), item('C', price(bar.close))];
    this.prices.replaceChildren(...prices.flatMap((p, i) => (i ? [' ', p] : [p])));
    this.volume.replaceChildren(item('Vol', compactVolume.format(bar.volume ?? 0)));
  }

  /** Keeps the legend left of the price axis, whatever width the axis takes. */
  place(axisWidth: number) {
    this.el.style.right = `${axisWidth + GAP_PX}px`;
  }

  /** Where the legend ends, in the pane's pixels: the canvas legends of the price studies start there. */
  bottom = () => this.el.offsetTop + this.el.offsetHeight;
}
