// The messages and records the strategy worker and its host exchange.

export const RANDOMIZED_TWAP = 'randomized-twap';

export interface StrategyConfig {
  accountIndex: number;
  marketId: number;
  isAsk: 0 | 1;
  totalSize: number;
  sliceCount: number;
  baseIntervalMs: number;
  intervalJitter: number;
  sizeJitter: number;
  reduceOnly: boolean;
  maxSlippagePct: number;
  rngSeed?: number;
}

/** The market fields the worker reads. */
export interface StrategyMarket {
  market_id: number;
  size_decimals: number;
  price_decimals: number;
}

/** Statistics unchanged for this long count as frozen: the feed stalled without closing. */
export const STALE_AFTER_MS = 10_000;

export interface PriceSnapshot {
  marketId: number;
  markPrice: number | null;
  midPrice: number | null;
  /** A fresh price from a live stream; a slice that finds it false aborts its strategy. */
  connected: boolean;
  /** When the market's statistics last changed (ms since the epoch): the worker judges freshness by it
   *  itself, since a machine that slept leaves it holding a snapshot from before the sleep. */
  updatedAt: number | null;
}

export type StrategyStatus = 'running' | 'completed' | 'aborted';

export interface StrategyProgress {
  status: StrategyStatus;
  totalBaseAmount: number;
  submittedBaseAmount: number;
  filledBaseAmount: number;
  slicesPlanned: number;
  slicesSubmitted: number;
  nextSliceAt: number | null;
  lastError?: string;
}

export interface PlannedSlice {
  index: number;
  baseAmount: number;
  delayMs: number;
}

export interface ScheduledSlice {
  index: number;
  baseAmount: number;
  scheduledAt: number;
}

export interface StrategyExecution {
  startedAt: number;
  executedCount: number;
  slices: ScheduledSlice[];
}

export interface SliceOrderInput {
  accountIndex: number;
  orderBookIndex: number;
  baseAmount: number;
  price: number;
  isAsk: 0 | 1;
  orderType: 1;
  timeInForce: 0;
  reduceOnly: 0 | 1;
  triggerPrice: 0;
  orderExpiry: 0;
}

export interface SubmissionAnswer {
  ok: boolean;
  orderId?: string;
  /** Names the order when the exchange's event information gave no readable id. */
  clientOrderIndex?: string;
  error?: string;
  filledBaseAmount?: number;
}

export interface CancelOrderInput {
  accountIndex: number;
  marketId: number;
  orderId: string;
}

export type StrategyEvent =
  | { type: 'status'; status: StrategyStatus; reason?: string }
  | { type: 'progress'; progress: StrategyProgress }
  | { type: 'execution'; snapshot: StrategyExecution }
  | {
      type: 'slice_submitted';
      index: number;
      result: { ok: boolean; orderId?: string; error?: string };
      orderId?: string;
      clientOrderIndex?: string;
      requestedBaseAmount: number;
    };

export type HostToWorker =
  | { kind: 'start'; id: string; strategyKind: string; config: StrategyConfig; market: StrategyMarket; price: PriceSnapshot }
  | { kind: 'stop'; id: string; reason?: string }
  | { kind: 'price'; price: PriceSnapshot }
  | { kind: 'rpcResult'; requestId: number; ok: boolean; result?: unknown; error?: string };

export type RpcMethod = 'submitOrder' | 'cancelOrder';

export type WorkerToHost =
  | { kind: 'event'; id: string; event: StrategyEvent }
  | { kind: 'rpc'; requestId: number; id: string; method: RpcMethod; input: SliceOrderInput | CancelOrderInput };

export interface Clock {
  now(): number;
  setTimer(fn: () => void, ms: number): unknown;
  clearTimer(handle: unknown): void;
}

export const realClock: Clock = {
  now: () => Date.now(),
  setTimer: (fn, ms) => setTimeout(fn, ms),
  clearTimer: (handle) => clearTimeout(handle as ReturnType<typeof setTimeout>),
};
