// The prices the worker trades at: a market's snapshot, live only while the stream is up and fresh.
import { useAppStore, type AppState } from '../../core/store/appStore';
import { useStreamStore } from '../../stream/connection/streamStore';
import { STALE_AFTER_MS, type PriceSnapshot } from '../worker/types';

const CHECK_EVERY_MS = 1_000;

const num = (v: unknown): number | null => {
  const n = typeof v === 'string' ? Number(v) : v;
  return typeof n === 'number' && Number.isFinite(n) ? n : null;
};

function priceSnapshot(
  stats: Record<string, unknown> | undefined,
  marketId: number,
  live: boolean,
  updatedAt: number | null,
): PriceSnapshot {
  const markPrice = num(stats?.mark_price);
  return { marketId, markPrice, midPrice: num(stats?.mid_price), connected: live && markPrice !== null, updatedAt };
}

export interface StatsClock {
  /** When the market's statistics last changed; undefined before any arrived. */
  changedAt(marketId: number): number | undefined;
  stop(): void;
}

/**
 * When each perpetual market's statistics last changed, watched from page load: a feed that froze
 * before the first launch is then already stale, not fresh from the moment a strategy starts.
 */
export function watchStatsChanges(now: () => number = Date.now): StatsClock {
  const at = new Map<string, number>();
  let seen: AppState['perpsMarketsStats'] = {};
  const stamp = (stats: AppState['perpsMarketsStats']) => {
    if (stats === seen) return;
    for (const [id, entry] of Object.entries(stats)) if (seen[id] !== entry) at.set(id, now());
    seen = stats;
  };
  stamp(useAppStore.getState().perpsMarketsStats);
  const off = useAppStore.subscribe((s) => stamp(s.perpsMarketsStats));
  return {
    changedAt(marketId) {
      // Listeners run in turn: a feed told of the same change first must not read the time before it.
      stamp(useAppStore.getState().perpsMarketsStats);
      return at.get(String(marketId));
    },
    stop: off,
  };
}

export interface PriceFeedDeps {
  markets(): Iterable<number>;
  send(price: PriceSnapshot): void;
  clock: StatsClock;
  now?: () => number;
}

export interface PriceFeed {
  stop(): void;
  /** The market's snapshot as the feed judges it; the worker is taken to hold it from now on. */
  snapshot(marketId: number): PriceSnapshot;
}

/** Sends every tracked market's snapshot at each change of its statistics and when liveness flips. */
export function startPriceFeed(deps: PriceFeedDeps): PriceFeed {
  const now = deps.now ?? Date.now;
  const lastSent = new Map<number, string>();

  const snapshotOf = (s: AppState, marketId: number): PriceSnapshot => {
    const updatedAt = deps.clock.changedAt(marketId) ?? null;
    const fresh = updatedAt !== null && now() - updatedAt < STALE_AFTER_MS;
    return priceSnapshot(s.perpsMarketsStats[String(marketId)], marketId, useStreamStore.getState().ws !== null && fresh, updatedAt);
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
      const snap = snapshotOf(useAppStore.getState(), marketId);
      lastSent.set(marketId, JSON.stringify(snap));
      return snap;
    },
  };
}
