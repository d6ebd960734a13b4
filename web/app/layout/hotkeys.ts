import { useEffect } from 'react';
import { analytics, ANALYTICS_EVENTS } from '../analytics';
import { useAppStore, type AppState } from '../../core/store';

const currentSymbol = (s: AppState): string | undefined => {
  const id = String(s.currentMarketId);
  return (s.perpsOrderBookMetas[id] ?? s.spotOrderBookMetas[id])?.symbol;
};

/** Opens the market selector; the footer's markets button calls it too. */
export function openMarketSelector(source = 'hotkeys'): void {
  const state = useAppStore.getState();
  useAppStore.setState({ showMarketSelector: true });
  const properties = { market: currentSymbol(state), source };
  if (source === 'hotkeys') analytics.track(ANALYTICS_EVENTS.HOTKEYS_OPENED, properties);
  analytics.track(ANALYTICS_EVENTS.MARKET_SELECTOR_OPENED, properties);
}

export function handleHotkey(event: Pick<KeyboardEvent, 'key' | 'ctrlKey' | 'metaKey' | 'preventDefault'>): void {
  if (event.key === 'k' && (event.ctrlKey || event.metaKey)) {
    event.preventDefault();
    openMarketSelector('hotkeys');
    return;
  }
  if ((event.key === 'Escape' || event.key === 'Esc') && useAppStore.getState().showMarketSelector) {
    useAppStore.setState({ showMarketSelector: false });
    analytics.track(ANALYTICS_EVENTS.MARKET_SELECTOR_CLOSED, { market: currentSymbol(useAppStore.getState()), source: 'hotkeys' });
  }
}

/** The global shortcuts, for as long as the caller is mounted (the trade screen). */
export function useHotkeys(): void {
  useEffect(() => {
    document.addEventListener('keydown', handleHotkey);
    return () => document.removeEventListener('keydown', handleHotkey);
  }, []);
}
