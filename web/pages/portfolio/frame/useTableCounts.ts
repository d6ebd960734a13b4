// Tab totals that follow the stores but change at most twice a second: the first change shows
// at once, later ones together at the end of the window, always ending on the latest figures.
import { useEffect, useState } from 'react';
import { useAppStore } from '../../../core/store/appStore';
import { useStrategiesStore } from '../../../strategy/host/strategiesStore';
import { sameCounts, tableCounts, type TableCounts } from './tableCounts';

const COUNTS_THROTTLE_MS = 500;

const readCounts = (accountIndex: number | null | undefined) =>
  tableCounts(useAppStore.getState(), useStrategiesStore.getState().strategies, accountIndex);

export function useTableCounts(accountIndex: number | null | undefined): TableCounts {
  const [counts, setCounts] = useState(() => readCounts(accountIndex));
  useEffect(() => {
    const read = () => readCounts(accountIndex);
    let shown = read();
    setCounts(shown);
    let lastShownAt = Number.NEGATIVE_INFINITY;
    let timer: ReturnType<typeof setTimeout> | null = null;
    const show = () => {
      timer = null;
      const next = read();
      if (sameCounts(next, shown)) return;
      shown = next;
      lastShownAt = Date.now();
      setCounts(next);
    };
    const changed = () => {
      if (timer !== null) return;
      const wait = lastShownAt + COUNTS_THROTTLE_MS - Date.now();
      if (wait <= 0) show();
      else timer = setTimeout(show, wait);
    };
    const stops = [useAppStore.subscribe(changed), useStrategiesStore.subscribe(changed)];
    return () => {
      stops.forEach((stop) => stop());
      if (timer !== null) clearTimeout(timer);
    };
  }, [accountIndex]);
  return counts;
}
