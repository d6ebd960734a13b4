// The page side of the strategies: leadership, the worker, its order requests, prices and fills.
import { analytics, EVENTS } from '../../app/analytics';
import { selectOrderBookMetas } from '../../core/selectors/marketSelectors';
import { useAppStore } from '../../core/store/appStore';
import type { HostToWorker, StrategyConfig, StrategyMarket, WorkerToHost } from '../worker/types';
import { createLeadership, type Leadership, type LockManagerLike } from './leadership';
import { cancelSliceOrder, createSerialChain, submitSlice } from './orderRpc';
import { startPriceFeed, watchStatsChanges, type PriceFeed } from './priceFeed';
import { nextFills, type StrategyRecord } from './records';
import { countRunningStrategies, reloadStoredRecords, setStoreWriter, useStrategiesStore } from './strategiesStore';
import { toBaseUnits } from '../worker/plan';

export const ANOTHER_TAB = 'Strategies are running in another tab. Close it to launch one here.';
const BROWSER_CLOSED = 'Browser was closed';
const CHANNEL = 'quorlin-strategy-engine';

export interface WorkerLike {
  postMessage(message: HostToWorker): void;
  onmessage: ((e: MessageEvent<WorkerToHost>) => void) | null;
}

export interface EngineDeps {
  locks?: LockManagerLike;
  makeWorker(): WorkerLike;
  /** Tabs tell the leader what their users did to records; the leader alone writes them. */
  channel?: { postMessage(m: unknown): void; onmessage: ((e: MessageEvent) => void) | null };
  now?: () => number;
  fillWaitMs?: number;
}

const store = () => useStrategiesStore.getState();

function newId(now: number): string {
  return typeof crypto !== 'undefined' && typeof crypto.randomUUID === 'function'
    ? crypto.randomUUID()
    : `twap-${now}-${Math.random().toString(36).slice(2)}`;
}

type TabRequest = { kind: 'stop'; id: string; reason?: string } | { kind: 'remove'; id: string };

export function createStrategyEngine(deps: EngineDeps) {
  const now = deps.now ?? Date.now;
  let worker: WorkerLike | null = null;
  const tracked = new Set<number>();
  const live = new Set<string>();
  let feed: PriceFeed | null = null;
  let stopWatcher: (() => void) | null = null;
  const chain = createSerialChain();
  // From page load on, so a market whose statistics froze before the first launch is seen as stale.
  const statsClock = watchStatsChanges(now);

  const unloadGuard = (e: BeforeUnloadEvent) => {
    e.preventDefault();
    e.returnValue = '';
  };

  function onLead() {
    // Whatever was running before this tab took over has no tab left to run it: end it, say why.
    reloadStoredRecords();
    setStoreWriter(true);
    for (const r of Object.values(store().strategies)) {
      if (r.progress.status === 'running' && !live.has(r.id)) {
        store().patchProgress(r.id, { status: 'aborted', nextSliceAt: null, lastError: r.progress.lastError ?? BROWSER_CLOSED });
      }
    }
  }

  const leadership: Leadership = createLeadership(deps.locks, onLead);

  function dropLive(id: string) {
    live.delete(id);
    if (live.size > 0) return;
    feed?.stop();
    feed = null;
    tracked.clear();
    if (typeof window !== 'undefined') window.removeEventListener('beforeunload', unloadGuard);
  }

  function recomputeFills(only?: string) {
    const s = useAppStore.getState();
    for (const record of Object.values(store().strategies)) {
      if (only !== undefined && record.id !== only) continue;
      const account = s.accounts[String(record.config.accountIndex)];
      const m = String(record.config.marketId);
      const orders = [...(account?.activeOrders?.[m] ?? []), ...(account?.inactiveOrders?.[m] ?? [])];
      const fills = nextFills(record, orders);
      if (fills) store().setFillSummary(record.id, fills);
    }
  }

  function watchOrders() {
    // Every record follows its own account's orders, so switching accounts keeps tracking fills.
    return useAppStore.subscribe((s, prev) => {
      if (s.accounts !== prev.accounts) recomputeFills();
    });
  }

  function handleEvent(id: string, event: Extract<WorkerToHost, { kind: 'event' }>['event']) {
    switch (event.type) {
      case 'execution':
        store().setExecution(id, event.snapshot);
        return;
      case 'progress':
        store().patchProgress(id, event.progress);
        return;
      case 'slice_submitted':
        if (event.result.ok) {
          store().recordSubmission(id, {
            requestedBaseAmount: event.requestedBaseAmount,
            ...(event.orderId !== undefined && { orderId: event.orderId }),
            ...(event.clientOrderIndex !== undefined && { clientOrderIndex: event.clientOrderIndex }),
          });
          recomputeFills(id);
        }
        return;
      case 'status': {
        store().patchProgress(id, { status: event.status, ...(event.reason !== undefined && { lastError: event.reason }) });
        if (event.status === 'running' || !live.has(id)) return;
        const record = store().strategies[id];
        analytics.track(EVENTS.STRATEGY_ENDED, {
          kind: record?.kind,
          status: event.status,
          reason: event.reason,
          slicesSubmitted: record?.progress.slicesSubmitted,
          slicesPlanned: record?.progress.slicesPlanned,
          elapsedMs: record ? now() - record.createdAt : undefined,
        });
        dropLive(id);
      }
    }
  }

  function marketOf(marketId: number): StrategyMarket | undefined {
    return selectOrderBookMetas(useAppStore.getState())[String(marketId)];
  }

  async function answer(message: Extract<WorkerToHost, { kind: 'rpc' }>) {
    try {
      const result =
        message.method === 'submitOrder'
          ? await submitSlice(message.input as Parameters<typeof submitSlice>[0], {
              sizeDecimalsOf: (id) => marketOf(id)?.size_decimals ?? 0,
              fillWaitMs: deps.fillWaitMs,
            })
          : await cancelSliceOrder(message.input as Parameters<typeof cancelSliceOrder>[0]);
      worker?.postMessage({ kind: 'rpcResult', requestId: message.requestId, ok: true, result });
    } catch (e) {
      worker?.postMessage({
        kind: 'rpcResult',
        requestId: message.requestId,
        ok: false,
        error: e instanceof Error ? e.message : String(e),
      });
    }
  }

  function ensureWorker(): WorkerLike {
    if (worker) return worker;
    const w = deps.makeWorker();
    w.onmessage = (e) => {
      const m = e.data;
      if (m.kind === 'event') handleEvent(m.id, m.event);
      else void chain(() => answer(m));
    };
    worker = w;
    stopWatcher = watchOrders();
    return w;
  }

  async function start(kind: string, config: StrategyConfig): Promise<string> {
    if (!(await leadership.tryLead())) throw new Error(ANOTHER_TAB);
    const market = marketOf(config.marketId);
    if (!market) throw new Error(`Market ${config.marketId} not found`);
    tracked.add(config.marketId);
    const w = ensureWorker();
    feed ??= startPriceFeed({
      markets: () => tracked,
      send: (price) => worker?.postMessage({ kind: 'price', price }),
      clock: statsClock,
      now,
    });
    const createdAt = now();
    const id = newId(createdAt);
    live.add(id);
    if (live.size === 1 && typeof window !== 'undefined') window.addEventListener('beforeunload', unloadGuard);
    const units = toBaseUnits(config.totalSize, market.size_decimals);
    const record: StrategyRecord = {
      id,
      kind,
      config,
      createdAt,
      progress: {
        status: 'running',
        totalBaseAmount: 0,
        submittedBaseAmount: 0,
        filledBaseAmount: 0,
        // The worker never plans more slices than the size has units.
        slicesPlanned: Math.max(0, Math.min(config.sliceCount, units)),
        slicesSubmitted: 0,
        nextSliceAt: null,
      },
      fills: { submissions: [], filledBase: 0, avgFillPrice: null },
    };
    store().upsert(record);
    const { market_id, size_decimals, price_decimals } = market;
    w.postMessage({
      kind: 'start',
      id,
      strategyKind: kind,
      config,
      market: { market_id, size_decimals, price_decimals },
      price: feed.snapshot(config.marketId),
    });
    analytics.track(EVENTS.STRATEGY_STARTED, {
      kind,
      marketId: config.marketId,
      side: config.isAsk === 1 ? 'sell' : 'buy',
      totalSize: config.totalSize,
      sliceCount: config.sliceCount,
      frequencySec: config.baseIntervalMs / 1000,
      reduceOnly: config.reduceOnly,
      maxSlippagePct: config.maxSlippagePct,
    });
    return id;
  }

  function stop(id: string, reason?: string): void {
    if (!leadership.isLeader()) {
      deps.channel?.postMessage({ kind: 'stop', id, reason } satisfies TabRequest);
    }
    if (live.has(id)) {
      worker?.postMessage({ kind: 'stop', id, reason });
      dropLive(id);
    }
    const record = store().strategies[id];
    if (record?.progress.status === 'running') {
      store().patchProgress(id, { status: 'aborted', nextSliceAt: null, ...(reason !== undefined && { lastError: reason }) });
    }
  }

  function remove(id: string): void {
    if (!leadership.isLeader()) deps.channel?.postMessage({ kind: 'remove', id } satisfies TabRequest);
    store().remove(id);
  }

  if (deps.channel) {
    deps.channel.onmessage = (e: MessageEvent) => {
      if (!leadership.isLeader()) return;
      const m = e.data as TabRequest;
      if (m?.kind === 'stop') stop(m.id, m.reason);
      else if (m?.kind === 'remove') store().remove(m.id);
    };
  }

  return {
    start,
    stop,
    remove,
    countRunningStrategies,
    isLeader: () => leadership.isLeader(),
    /** For tests: end the watchers this engine started. */
    dispose() {
      feed?.stop();
      stopWatcher?.();
      statsClock.stop();
    },
  };
}

export type StrategyEngine = ReturnType<typeof createStrategyEngine>;
export { CHANNEL as ENGINE_CHANNEL };
