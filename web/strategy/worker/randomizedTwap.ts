// The randomized time-weighted strategy: plans its slices once, then sends them one at a time.
import { buildSlicePlan, seedOf, slicePriceUnits } from './plan';
import {
  STALE_AFTER_MS,
  type CancelOrderInput,
  type Clock,
  type PriceSnapshot,
  type ScheduledSlice,
  type SliceOrderInput,
  type StrategyConfig,
  type StrategyEvent,
  type StrategyMarket,
  type StrategyProgress,
  type StrategyStatus,
  type SubmissionAnswer,
} from './types';

export interface MarketData {
  getMarket(marketId: number): StrategyMarket | undefined;
  getPrice(marketId: number): PriceSnapshot | undefined;
  /** Since when (the statistics' time) the market's price has come in without a gap; null while it is not live. */
  liveSince(marketId: number): number | null;
}

interface OrderClient {
  submitOrder(input: SliceOrderInput): Promise<SubmissionAnswer>;
  cancelOrder(input: CancelOrderInput): Promise<unknown>;
}

export interface StrategyDeps {
  marketData: MarketData;
  orders: OrderClient;
  clock: Clock;
}

export interface Strategy {
  readonly marketId: number;
  start(): void;
  stop(reason?: string): void;
  onEvent(listener: (event: StrategyEvent) => void): void;
}

const messageOf = (e: unknown) => (e instanceof Error ? e.message : String(e));

export class RandomizedTwap implements Strategy {
  readonly marketId: number;
  private status: StrategyStatus = 'running';
  private progress: StrategyProgress;
  private slices: ScheduledSlice[] = [];
  private startedAt = 0;
  private executed = 0;
  private timer: unknown = null;
  private listeners: ((event: StrategyEvent) => void)[] = [];

  constructor(
    private readonly config: StrategyConfig,
    private readonly deps: StrategyDeps,
  ) {
    this.marketId = config.marketId;
    this.progress = {
      status: 'running',
      totalBaseAmount: 0,
      submittedBaseAmount: 0,
      filledBaseAmount: 0,
      slicesPlanned: 0,
      slicesSubmitted: 0,
      nextSliceAt: null,
    };
  }

  onEvent(listener: (event: StrategyEvent) => void): void {
    this.listeners.push(listener);
  }

  private emit(event: StrategyEvent) {
    for (const l of this.listeners) l(event);
  }

  private sendProgress() {
    this.emit({ type: 'progress', progress: { ...this.progress } });
  }

  private sendExecution() {
    this.emit({
      type: 'execution',
      snapshot: { startedAt: this.startedAt, executedCount: this.executed, slices: this.slices.map((s) => ({ ...s })) },
    });
  }

  start(): void {
    const { clock, marketData } = this.deps;
    const market = marketData.getMarket(this.config.marketId);
    if (!market) return this.abort(`Market ${this.config.marketId} not found`);
    const plan = buildSlicePlan(this.config, market, seedOf(this.config, clock.now()));
    if (plan.length === 0) return this.abort('Could not build a valid plan (size too small)');
    this.startedAt = clock.now();
    let at = this.startedAt;
    this.slices = plan.map((p) => ({ index: p.index, baseAmount: p.baseAmount, scheduledAt: (at += p.delayMs) }));
    this.executed = 0;
    this.progress = {
      status: 'running',
      totalBaseAmount: plan.reduce((sum, p) => sum + p.baseAmount, 0),
      submittedBaseAmount: 0,
      filledBaseAmount: 0,
      slicesPlanned: plan.length,
      slicesSubmitted: 0,
      nextSliceAt: null,
    };
    this.emit({ type: 'status', status: 'running' });
    this.sendExecution();
    this.timeNext();
  }

  stop(reason?: string): void {
    this.abort(reason || 'Stopped by user');
  }

  /**
   * Whether the market's price was live at the slice's time and still is. A slice whose time fell in
   * a gap (a stalled or closed feed, a machine asleep) finds the feed down: waiting instead would send
   * every slice planned inside the gap at once when it ends.
   */
  private liveFor(slice: ScheduledSlice, snapshot: PriceSnapshot | undefined): snapshot is PriceSnapshot {
    const since = this.deps.marketData.liveSince(this.marketId);
    return (
      !!snapshot?.connected &&
      snapshot.updatedAt !== null &&
      this.deps.clock.now() - snapshot.updatedAt < STALE_AFTER_MS &&
      since !== null &&
      since <= slice.scheduledAt
    );
  }

  private timeNext() {
    if (this.status !== 'running') return;
    if (this.executed >= this.slices.length) return this.complete();
    const next = this.slices[this.executed];
    this.progress.nextSliceAt = next.scheduledAt;
    this.sendProgress();
    const { clock } = this.deps;
    this.timer = clock.setTimer(
      () => {
        this.timer = null;
        void this.fire();
      },
      Math.max(0, next.scheduledAt - clock.now()),
    );
  }

  private async fire() {
    if (this.status !== 'running') return;
    const slice = this.slices[this.executed];
    const snapshot = this.deps.marketData.getPrice(this.marketId);
    if (!this.liveFor(slice, snapshot)) return this.abort('Market data feed disconnected');
    const reference = snapshot.midPrice ?? snapshot.markPrice;
    if (!reference) return this.abort('No live price available');
    const market = this.deps.marketData.getMarket(this.marketId)!;
    const input: SliceOrderInput = {
      accountIndex: this.config.accountIndex,
      orderBookIndex: this.config.marketId,
      baseAmount: slice.baseAmount,
      price: slicePriceUnits(reference, this.config.isAsk, this.config.maxSlippagePct, market.price_decimals),
      isAsk: this.config.isAsk,
      orderType: 1,
      timeInForce: 0,
      reduceOnly: this.config.reduceOnly ? 1 : 0,
      triggerPrice: 0,
      orderExpiry: 0,
    };
    let outcome: { ok: boolean; orderId?: string; clientOrderIndex?: string; error?: string; filled: number };
    try {
      const answer = await this.deps.orders.submitOrder(input);
      outcome = {
        ok: answer.ok,
        orderId: answer.orderId,
        clientOrderIndex: answer.clientOrderIndex,
        error: answer.error,
        filled: answer.ok ? (answer.filledBaseAmount ?? 0) : 0,
      };
    } catch (e) {
      outcome = { ok: false, error: messageOf(e), filled: 0 };
    }
    // A refused slice placed nothing; an accepted one counts only what it filled.
    if (outcome.ok) {
      this.progress.submittedBaseAmount += slice.baseAmount;
      this.progress.filledBaseAmount += outcome.filled;
      this.progress.slicesSubmitted += 1;
    }
    const result = {
      ok: outcome.ok,
      ...(outcome.orderId !== undefined && { orderId: outcome.orderId }),
      ...(outcome.error !== undefined && { error: outcome.error }),
    };
    const submitted: StrategyEvent = {
      type: 'slice_submitted',
      index: slice.index,
      result,
      requestedBaseAmount: slice.baseAmount,
      ...(outcome.orderId !== undefined && { orderId: outcome.orderId }),
      ...(outcome.clientOrderIndex !== undefined && { clientOrderIndex: outcome.clientOrderIndex }),
    };
    if (this.status !== 'running') {
      // Stopped while the slice was out: the order may stand on the exchange, so its id and fill are still reported.
      if (outcome.ok) {
        this.emit(submitted);
        this.sendProgress();
      }
      return;
    }
    this.emit(submitted);
    if (!outcome.ok) return this.abort(outcome.error || 'Order submission failed');
    this.executed += 1;
    this.sendExecution();
    this.timeNext();
  }

  private complete() {
    this.clearTimer();
    this.progress.nextSliceAt = null;
    this.status = this.progress.status = 'completed';
    this.emit({ type: 'status', status: 'completed' });
    this.sendProgress();
  }

  private abort(reason: string) {
    if (this.status !== 'running') return;
    this.clearTimer();
    this.progress.nextSliceAt = null;
    this.progress.lastError = reason;
    this.status = this.progress.status = 'aborted';
    this.emit({ type: 'status', status: 'aborted', reason });
    this.sendProgress();
  }

  private clearTimer() {
    if (this.timer !== null) this.deps.clock.clearTimer(this.timer);
    this.timer = null;
  }
}
