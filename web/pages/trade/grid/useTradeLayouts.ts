import { useCallback, useEffect, useMemo } from 'react';
import { useLayoutStore } from '../../../core/preferences/layout/layoutStore';
import type { GridItem } from '../../../core/preferences/layout/tradeLayouts';
import { activeLayoutsFor, layoutKeysFor, migrateStoredLayouts, saveLayoutsFor } from './gridLayouts';

export function useTradeLayouts() {
  const orderBookTradesLayout = useLayoutStore((s) => s.layoutPreferences.orderBookTradesLayout);
  const stored = useLayoutStore((s) => s.layoutPreferences.desktopTradeViewLayoutsV2);
  const layoutKeys = useMemo(() => layoutKeysFor(orderBookTradesLayout), [orderBookTradesLayout]);
  const activeLayouts = useMemo(() => activeLayoutsFor(stored, layoutKeys), [stored, layoutKeys]);

  useEffect(() => {
    const migrated = migrateStoredLayouts(stored);
    if (migrated) useLayoutStore.getState().setLayoutPreference('desktopTradeViewLayoutsV2', migrated);
  }, [stored]);

  const saveLayouts = useCallback(
    (all: Partial<Record<string, readonly GridItem[]>>) => {
      const entries = saveLayoutsFor(layoutKeys, all);
      const { layoutPreferences, setLayoutPreference } = useLayoutStore.getState();
      setLayoutPreference('desktopTradeViewLayoutsV2', { ...layoutPreferences.desktopTradeViewLayoutsV2, ...entries });
      return entries;
    },
    [layoutKeys],
  );

  return {
    orderBookTradesLayout,
    activeLayouts,
    showSeparateOrderBookAndTrades: orderBookTradesLayout !== 'tab',
    layoutKeys,
    saveLayouts,
  };
}
