// The randomized time-weighted strategy: plans its slices once, then sends them one at a time.
import { buildSlicePlan, seedOf, slicePriceUnits } from './plan';
import type {
  CancelOrderInput, Clock, PriceSnapshot, ScheduledSlice, SliceOrderInput, StrategyConfig, StrategyEvent, StrategyMarket,
  StrategyProgress, StrategyStatus, SubmissionAnswer,
} from './types';

export interface MarketData {
  getMarket(marketId: number): StrategyMarket | undefined;
  getPrice(marketId: number): PriceSnapshot | undefined;
}

export interface OrderClient {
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
  /** A fresh price arrived for the strategy's market. */
  priceChanged(): void;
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
  private inFlight = false;
  /** A slice is due but the feed is down or stale: it fires on the next live price. */
  private waitingForPrice = false;
  private listeners: ((event: StrategyEvent) => void)[] = [];

  constructor(
    private readonly config: StrategyConfig,
    private readonly deps: StrategyDeps,
  ) {
    this.marketId = config.marketId;
    this.progress = {
      status: 'running', totalBaseAmount: 0, submittedBaseAmount: 0, filledBaseAmount: 0,
      slicesPlanned: 0, slicesSubmitted: 0, nextSliceAt: null,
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
    this.emit({ type: 'execution', snapshot: { startedAt: this.startedAt, executedCount: this.executed, slices: this.slices.map((s) => ({ ...s })) } });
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

  priceChanged(): void {
    if (this.status !== 'running' || !this.waitingForPrice || this.inFlight) return;
    const snapshot = this.deps.marketData.getPrice(this.marketId);
    if (snapshot?.connected) void this.fire();
  }

  private timeNext() {
    if (this.status !== 'running') return;
    if (this.executed >= this.slices.length) return this.complete();
    const next = this.slices[this.executed];
    this.progress.nextSliceAt = next.scheduledAt;
    this.sendProgress();
    const { clock } = this.deps;
    this.timer = clock.setTimer(() => {
      this.timer = null;
      void this.fire();
    }, Math.max(0, next.scheduledAt - clock.now()));
  }

  private async fire() {
    if (this.status !== 'running') return;
    const snapshot = this.deps.marketData.getPrice(this.marketId);
    if (!snapshot?.connected) {
      // Sending at a price from a dead or frozen feed would trade blind; wait for a live one.
      this.waitingForPrice = true;
      return;
    }
    this.waitingForPrice = false;
    const reference = snapshot.midPrice ?? snapshot.markPrice;
    if (!reference) return this.abort('No live price available');
    const market = this.deps.marketData.getMarket(this.marketId)!;
    const slice = this.slices[this.executed];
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
    let outcome: { ok: boolean; orderId?: string; error?: string; filled: number };
    this.inFlight = true;
    try {
      const answer = await this.deps.orders.submitOrder(input);
      outcome = { ok: answer.ok, orderId: answer.orderId, error: answer.error, filled: answer.ok ? answer.filledBaseAmount ?? 0 : 0 };
    } catch (e) {
      outcome = { ok: false, error: messageOf(e), filled: 0 };
    } finally {
      this.inFlight = false;
    }
    // A refused slice placed nothing; an accepted one counts only what it filled.
    if (outcome.ok) {
      this.progress.submittedBaseAmount += slice.baseAmount;
      this.progress.filledBaseAmount += outcome.filled;
      this.progress.slicesSubmitted += 1;
    }
    const result = { ok: outcome.ok, ...(outcome.orderId !== undefined && { orderId: outcome.orderId }), ...(outcome.error !== undefined && { error: outcome.error }) };
    const submitted: StrategyEvent = {
      type: 'slice_submitted', index: slice.index, result, requestedBaseAmount: slice.baseAmount,
      ...(outcome.orderId !== undefined && { orderId: outcome.orderId }),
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
    this.waitingForPrice = false;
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
