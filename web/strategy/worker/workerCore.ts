// The worker's message loop, apart from the worker global so it runs under a fake clock in tests.
import { RandomizedTwap, type MarketData, type Strategy, type StrategyDeps } from './randomizedTwap';
import {
  RANDOMIZED_TWAP,
  STALE_AFTER_MS,
  type Clock,
  type HostToWorker,
  type PriceSnapshot,
  type RpcMethod,
  type StrategyConfig,
  type StrategyMarket,
  type SubmissionAnswer,
  type WorkerToHost,
} from './types';

function createStrategy(kind: string, config: StrategyConfig, deps: StrategyDeps): Strategy {
  if (kind === RANDOMIZED_TWAP) return new RandomizedTwap(config, deps);
  throw new Error(`Unknown strategy kind: ${kind}`);
}

export function createWorkerCore(post: (message: WorkerToHost) => void, clock: Clock) {
  const markets = new Map<number, StrategyMarket>();
  const prices = new Map<number, PriceSnapshot>();
  const liveSince = new Map<number, number | null>();
  const strategies = new Map<string, Strategy>();
  const pending = new Map<number, { resolve: (v: unknown) => void; reject: (e: Error) => void }>();
  let nextRequestId = 1;

  const marketData: MarketData = {
    getMarket: (id) => markets.get(id),
    getPrice: (id) => prices.get(id),
    liveSince: (id) => liveSince.get(id) ?? null,
  };

  /** A live price that follows the previous one within the staleness limit continues its run; any other starts one. */
  function notePrice(price: PriceSnapshot) {
    const before = prices.get(price.marketId);
    prices.set(price.marketId, price);
    if (!price.connected || price.updatedAt === null) return void liveSince.set(price.marketId, null);
    const run = liveSince.get(price.marketId) ?? null;
    const unbroken = run !== null && before?.updatedAt != null && price.updatedAt - before.updatedAt < STALE_AFTER_MS;
    liveSince.set(price.marketId, unbroken ? run : price.updatedAt);
  }

  function request(id: string, method: RpcMethod, input: unknown): Promise<unknown> {
    const requestId = nextRequestId++;
    return new Promise((resolve, reject) => {
      pending.set(requestId, { resolve, reject });
      post({ kind: 'rpc', requestId, id, method, input } as WorkerToHost);
    });
  }

  function start(message: Extract<HostToWorker, { kind: 'start' }>) {
    markets.set(message.market.market_id, message.market);
    notePrice(message.price);
    const strategy = createStrategy(message.strategyKind, message.config, {
      marketData,
      clock,
      orders: {
        submitOrder: (input) => request(message.id, 'submitOrder', input) as Promise<SubmissionAnswer>,
        cancelOrder: (input) => request(message.id, 'cancelOrder', input),
      },
    });
    strategy.onEvent((event) => {
      post({ kind: 'event', id: message.id, event });
      if (event.type === 'status' && event.status !== 'running') strategies.delete(message.id);
    });
    strategies.set(message.id, strategy);
    strategy.start();
  }

  return {
    handle(message: HostToWorker): void {
      switch (message.kind) {
        case 'start':
          start(message);
          return;
        case 'stop':
          strategies.get(message.id)?.stop(message.reason);
          return;
        case 'price':
          notePrice(message.price);
          return;
        case 'rpcResult': {
          const entry = pending.get(message.requestId);
          if (!entry) return;
          pending.delete(message.requestId);
          if (message.ok) entry.resolve(message.result);
          else entry.reject(new Error(message.error || 'order rpc failed'));
          return;
        }
      }
    },
    runningCount: () => strategies.size,
  };
}
