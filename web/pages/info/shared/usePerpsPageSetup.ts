import { useEffect } from 'react';
import { useAppStore } from '../../../core/store';

/** The risk pages list perpetual markets: the market type is PERPS while they are open, ALL again after. */
export function usePerpsPageSetup(): void {
  useEffect(() => {
    const state = useAppStore.getState();
    state.setPreference('selectedMarketType', 'PERPS');
    state.setPreference('selectedMarketCategory', 'ALL');
    return () => useAppStore.getState().setPreference('selectedMarketType', 'ALL');
  }, []);
}
