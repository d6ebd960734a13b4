// Which part of the chart area is shown, and which chart the "price" tab returns to.
export type ChartSection = 'price' | 'kline' | 'depth' | 'funding' | 'details';
export type ChartProvider = 'tradingview' | 'klinecharts';

export const isChartSection = (s: ChartSection) => s === 'price' || s === 'kline' || s === 'depth';

export interface SectionState {
  active: ChartSection;
  lastChart: ChartSection;
}

export function initialSections(provider: ChartProvider): SectionState {
  const s: ChartSection = provider === 'klinecharts' ? 'kline' : 'price';
  return { active: s, lastChart: s };
}

/** The next state and the chart provider to store, if any. */
export function selectSection(state: SectionState, s: ChartSection): { state: SectionState; provider?: ChartProvider } {
  if (s === state.active) return { state };
  if (isChartSection(s) && !isChartSection(state.active)) return { state: { ...state, active: state.lastChart } };
  if (!isChartSection(s)) return { state: { ...state, active: s } };
  const provider: ChartProvider | undefined = s === 'price' ? 'tradingview' : s === 'kline' ? 'klinecharts' : undefined;
  return { state: { active: s, lastChart: s }, provider };
}
