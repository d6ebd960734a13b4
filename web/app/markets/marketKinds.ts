import type { Market } from '../../trading/referenceData/types';

export { isPlaceholderMarket } from '../../trading/referenceData/placeholders';
export const maxLeverageOf = (m: Market): number | null =>
  m.market_type === 'perp' && m.min_initial_margin_fraction > 0 ? 10000 / m.min_initial_margin_fraction : null;
