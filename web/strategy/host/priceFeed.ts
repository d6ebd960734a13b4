// The prices the worker trades at: a market's snapshot, live only while the stream is up and fresh.
import { useAppStore, type AppState } from '../../core/store/appStore';
import { useStreamStore } from '../../stream/connection/streamStore';
import type { PriceSnapshot } from '../worker/types';

/** Statistics unchanged for this long count as frozen: the feed stalled without closing. */
export const STALE_AFTER_MS = 10_000;
const CHECK_EVERY_MS = 1_000;

const num = (v: unknown): number | null => {
  const n = typeof v === 'string' ? Number(v) : v;
  return typeof n === 'number' && Number.isFinite(n) ? n : null;
};

export function priceSnapshot(stats: Record<string, unknown> | undefined, marketId: number, live: boolean): PriceSnapshot {
  const markPrice = num(stats?.mark_price);
  return { marketId, markPrice, midPrice: num(stats?.mid_price), connected: live && markPrice !== null };
}

export interface PriceFeedDeps {
  markets(): Iterable<number>;
  send(price: PriceSnapshot): void;
  now?: () => number;
}

export interface PriceFeed {
  stop(): void;
  /** The market's snapshot as the feed judges it; the worker is taken to hold it from now on. */
  snapshot(marketId: number): PriceSnapshot;
}

/** Sends every tracked market's snapshot at each statistics change and when liveness flips. */
export function startPriceFeed(deps: PriceFeedDeps): PriceFeed {
  const now = deps.now ?? Date.now;
  const seen = new Map<number, { stats: unknown; at: number }>();
  const lastSent = new Map<number, string>();

  const snapshotOf = (s: AppState, marketId: number): PriceSnapshot => {
    const stats = s.perpsMarketsStats[String(marketId)];
    const before = seen.get(marketId);
    if (!before || before.stats !== stats) seen.set(marketId, { stats, at: now() });
    const fresh = now() - seen.get(marketId)!.at < STALE_AFTER_MS;
    return priceSnapshot(stats, marketId, useStreamStore.getState().ws !== null && fresh);
  };

  const publish = (force: boolean) => {
    const s = useAppStore.getState();
    for (const marketId of deps.markets()) {
      const snap = snapshotOf(s, marketId);
      const key = JSON.stringify(snap);
      if (!force && lastSent.get(marketId) === key) continue;
      lastSent.set(marketId, key);
      deps.send(snap);
    }
  };

  publish(true);
  const offStats = useAppStore.subscribe((s, prev) => {
    if (s.perpsMarketsStats !== prev.perpsMarketsStats) publish(false);
  });
  const offStream = useStreamStore.subscribe((s, prev) => {
    if ((s.ws === null) !== (prev.ws === null)) publish(false);
  });
  const timer = setInterval(() => publish(false), CHECK_EVERY_MS);
  return {
    stop() {
      offStats();
      offStream();
      clearInterval(timer);
    },
    snapshot(marketId) {
      // A start message must not call a frozen feed live: the worker caches it for every strategy of the market.
      const snap = snapshotOf(useAppStore.getState(), marketId);
      lastSent.set(marketId, JSON.stringify(snap));
      return snap;
    },
  };
}
