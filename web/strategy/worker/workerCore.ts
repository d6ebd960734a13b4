// The worker's message loop, apart from the worker global so it runs under a fake clock in tests.
import { RandomizedTwap, type MarketData, type Strategy, type StrategyDeps } from './randomizedTwap';
import {
  RANDOMIZED_TWAP, type Clock, type HostToWorker, type PriceSnapshot, type RpcMethod, type StrategyConfig, type StrategyMarket,
  type SubmissionAnswer, type WorkerToHost,
} from './types';

export function createStrategy(kind: string, config: StrategyConfig, deps: StrategyDeps): Strategy {
  if (kind === RANDOMIZED_TWAP) return new RandomizedTwap(config, deps);
  throw new Error(`Unknown strategy kind: ${kind}`);
}

export function createWorkerCore(post: (message: WorkerToHost) => void, clock: Clock) {
  const markets = new Map<number, StrategyMarket>();
  const prices = new Map<number, PriceSnapshot>();
  const strategies = new Map<string, Strategy>();
  const pending = new Map<number, { resolve: (v: unknown) => void; reject: (e: Error) => void }>();
  let nextRequestId = 1;

  const marketData: MarketData = { getMarket: (id) => markets.get(id), getPrice: (id) => prices.get(id) };

  function request(id: string, method: RpcMethod, input: unknown): Promise<unknown> {
    const requestId = nextRequestId++;
    return new Promise((resolve, reject) => {
      pending.set(requestId, { resolve, reject });
      post({ kind: 'rpc', requestId, id, method, input } as WorkerToHost);
    });
  }

  function start(message: Extract<HostToWorker, { kind: 'start' }>) {
    markets.set(message.market.market_id, message.market);
    prices.set(message.price.marketId, message.price);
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
          prices.set(message.price.marketId, message.price);
          for (const s of strategies.values()) if (s.marketId === message.price.marketId) s.priceChanged();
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
