// Keeps the stream's shared candle channel in step with the market, resolution and price type.
import { useAppStore, type AppState } from './appStore';

type Sync = () => void;
let syncSharedCandleSubscription: Sync = () => {};

/** The stream client registers its sync here once it exists. */
export function registerCandleSubscriptionSync(sync: Sync) {
  syncSharedCandleSubscription = sync;
}

function currentMarketType(s: AppState): unknown {
  const id = String(s.currentMarketId);
  return (s.perpsOrderBookMetas[id] ?? s.spotOrderBookMetas[id])?.market_type;
}

let installed = false;
/** Four subscriptions, each calling the sync when its one value changes. */
export function installCandleSubscriptions() {
  if (installed) return;
  installed = true;
  const sync = () => syncSharedCandleSubscription();
  useAppStore.subscribe((s) => s.currentMarketId, sync);
  useAppStore.subscribe((s) => s.preferences.candlestickResolution, sync);
  useAppStore.subscribe((s) => s.preferences.showMarkPriceCandles, sync);
  useAppStore.subscribe(currentMarketType, sync);
}
