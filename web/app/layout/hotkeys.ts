import { useEffect } from 'react';
import { analytics, ANALYTICS_EVENTS } from '../analytics';
import { useAppStore } from '../../core/store';
import { selectCurrentMarket } from '../../core/selectors/marketSelectors';

const currentSymbol = (): string | undefined => selectCurrentMarket(useAppStore.getState())?.symbol;

/** Opens the market selector from any page; the footer's markets button calls it too. Both events fire even when it is open. */
export function openMarketSelector(): void {
  const market = currentSymbol();
  useAppStore.setState({ showMarketSelector: true });
  analytics.track(ANALYTICS_EVENTS.HOTKEYS_OPENED);
  analytics.track(ANALYTICS_EVENTS.MARKET_SELECTOR_OPENED, { market, source: 'hotkeys' });
}

export function handleHotkey(event: Pick<KeyboardEvent, 'key' | 'ctrlKey' | 'metaKey' | 'preventDefault'>): void {
  if (event.key === 'k' && (event.ctrlKey || event.metaKey)) {
    event.preventDefault();
    openMarketSelector();
    return;
  }
  if ((event.key === 'Escape' || event.key === 'Esc') && useAppStore.getState().showMarketSelector) {
    useAppStore.setState({ showMarketSelector: false });
    analytics.track(ANALYTICS_EVENTS.MARKET_SELECTOR_CLOSED, { market: currentSymbol(), source: 'hotkeys' });
  }
}

/** The global shortcuts, for as long as the caller is mounted (the root, so on every page). */
export function useHotkeys(): void {
  useEffect(() => {
    document.addEventListener('keydown', handleHotkey);
    return () => document.removeEventListener('keydown', handleHotkey);
  }, []);
}
