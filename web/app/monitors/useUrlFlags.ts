import { useState } from 'react';
import { useAppStore } from '../../core/store';
import { parseIdList } from '../../core/store/slices/tokensSlice';

export const IGNORE_MAINTENANCE_KEY = 'ignore_scheduled_maintenance';
export const STRATEGIES_KEY = 'strategies_enabled';

/** Seam for the strategy store; its randomisation switch goes off while strategies are disabled. */
let setRandomizeTwap: ((on: boolean) => void) | undefined;
export const connectStrategyStore = (setter: (on: boolean) => void) => {
  setRandomizeTwap = setter;
};

/** Applies the page-level flags of the address; runs once, before the first render completes. */
export function applyUrlFlags(search: string, storage: Storage = localStorage): void {
  const params = new URLSearchParams(search);
  try {
    if (params.has(IGNORE_MAINTENANCE_KEY)) storage.setItem(IGNORE_MAINTENANCE_KEY, 'true');
    const strategies = params.get('strategies');
    if (strategies === 'true') storage.setItem(STRATEGIES_KEY, 'true');
    else if (strategies === 'false') storage.removeItem(STRATEGIES_KEY);
    if (storage.getItem(STRATEGIES_KEY) !== 'true') setRandomizeTwap?.(false);
  } catch {
    // Storage refused: the flags apply to nothing stored.
  }
  const markets = params.get('enableMarkets');
  if (markets !== null) useAppStore.setState({ urlEnabledMarketIds: parseIdList(markets) });
  const assets = params.get('enabledAssets');
  if (assets !== null) useAppStore.setState({ urlEnabledAssetIds: parseIdList(assets) });
}

export function useUrlFlags(): void {
  useState(() => applyUrlFlags(window.location.search));
}
