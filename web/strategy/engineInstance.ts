// The tab's one engine, made when the main module loads so the tab queues for leadership at once.
import { createStrategyEngine, ENGINE_CHANNEL, type StrategyEngine } from './host/engine';
import type { LockManagerLike } from './host/leadership';

let engine: StrategyEngine | null = null;

export function getStrategyEngine(): StrategyEngine {
  engine ??= createStrategyEngine({
    locks: (navigator as Navigator & { locks?: LockManagerLike }).locks,
    makeWorker: () => new Worker(new URL('./strategy.worker.ts', import.meta.url), { type: 'module' }),
    channel: typeof BroadcastChannel === 'undefined' ? undefined : new BroadcastChannel(ENGINE_CHANNEL),
  });
  return engine;
}
