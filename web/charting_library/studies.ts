// The studies the kit offers: the candle library's own indicators, under the names traders know them by.
export interface Study {
  /** The candle library's indicator name. */
  id: string;
  title: string;
  /** Drawn over the candles on the price scale, rather than in a pane of its own. */
  onPrice: boolean;
}

const STUDIES: readonly Study[] = [
  { id: 'VOL', title: 'Volume', onPrice: false },
  { id: 'MA', title: 'Moving Average', onPrice: true },
  { id: 'EMA', title: 'Exponential Moving Average', onPrice: true },
  { id: 'SMA', title: 'Smoothed Moving Average', onPrice: true },
  { id: 'BOLL', title: 'Bollinger Bands', onPrice: true },
  { id: 'SAR', title: 'Parabolic SAR', onPrice: true },
  { id: 'BBI', title: 'Bull and Bear Index', onPrice: true },
  { id: 'AVP', title: 'Average Price', onPrice: true },
  { id: 'MACD', title: 'Moving Average Convergence Divergence', onPrice: false },
  { id: 'RSI', title: 'Relative Strength Index', onPrice: false },
  { id: 'KDJ', title: 'Stochastic (KDJ)', onPrice: false },
  { id: 'CCI', title: 'Commodity Channel Index', onPrice: false },
  { id: 'DMI', title: 'Directional Movement Index', onPrice: false },
  { id: 'OBV', title: 'On-Balance Volume', onPrice: false },
  { id: 'WR', title: 'Williams %R', onPrice: false },
  { id: 'BIAS', title: 'Bias Ratio', onPrice: false },
  { id: 'BRAR', title: 'Sentiment (BRAR)', onPrice: false },
  { id: 'CR', title: 'Energy Index (CR)', onPrice: false },
  { id: 'DMA', title: 'Difference of Moving Averages', onPrice: false },
  { id: 'EMV', title: 'Ease of Movement', onPrice: false },
  { id: 'MTM', title: 'Momentum', onPrice: false },
  { id: 'PSY', title: 'Psychological Line', onPrice: false },
  { id: 'ROC', title: 'Rate of Change', onPrice: false },
  { id: 'TRIX', title: 'Triple Exponential Average', onPrice: false },
  { id: 'VR', title: 'Volume Ratio', onPrice: false },
  { id: 'AO', title: 'Awesome Oscillator', onPrice: false },
  { id: 'PVT', title: 'Price and Volume Trend', onPrice: false },
];

/** A new chart shows volume, as the kit's charts do. */
export const DEFAULT_STUDIES: readonly string[] = ['VOL'];

export const studyOf = (id: string) => STUDIES.find((s) => s.id === id);

/** Studies read back from saved state: known ones only, each once. */
export const knownStudies = (ids: unknown): string[] | undefined =>
  Array.isArray(ids) ? [...new Set(ids.filter((id): id is string => typeof id === 'string' && !!studyOf(id)))] : undefined;

/** A study's own pane; studies on the price scale share the candles' pane. */
export const studyPaneId = (study: Study) => (study.onPrice ? 'candle_pane' : `kit-study-${study.id}`);

/** Studies matching a search text, by short name or title. */
export function searchStudies(text: string): Study[] {
  const needle = text.trim().toLowerCase();
  return STUDIES.filter((s) => !needle || s.id.toLowerCase().includes(needle) || s.title.toLowerCase().includes(needle));
}
