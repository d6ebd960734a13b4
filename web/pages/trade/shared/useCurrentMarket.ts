import { useAppStore } from '../../../core/store';
import { isPlaceholderMarket } from '../../../app/markets/marketKinds';
import { selectCurrentMarket, selectIsCurrentMarketSpot } from '../../../core/selectors/marketSelectors';

/** The bound market record, whether it is spot, and whether it is a "coming soon" placeholder. */
export function useCurrentMarket() {
  const market = useAppStore(selectCurrentMarket);
  const isSpot = useAppStore(selectIsCurrentMarketSpot);
  return { market, isSpot, isPlaceholder: isPlaceholderMarket(market) };
}
