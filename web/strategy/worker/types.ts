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

export interface PriceSnapshot {
  marketId: number;
  markPrice: number | null;
  midPrice: number | null;
  /** A fresh price from a live stream: slices wait while this is false. */
  connected: boolean;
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
