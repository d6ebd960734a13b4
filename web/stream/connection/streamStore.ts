// The page's one stream connection: its state, its subscriptions and their resend timers.
import { create } from 'zustand';
import { subscribeWithSelector } from 'zustand/middleware';
import { coreConfig } from '../../core/init/coreConfig';
import { registerCandleSubscriptionSync, useAppStore, type AppState } from '../../core/store';
import type { StreamEncoding } from '../../core/environment';
import type { Market } from '../../trading/referenceData/types';
import { resolutionToCandleChannel } from '../../trading/candles/resolution';
import { dispatchStreamMessage, type NotificationCallback } from '../merge/dispatchStreamMessage';
import { normalizeStreamMessage } from '../merge/normalizeStreamMessage';
import { clearPendingCandles, resetMarketBuffers } from '../merge/streamBuffers';
import type { AuthToken } from '../../api/setup/authTokenProvider';
import {
  canonicalChannel,
  MAX_REQUEST_RETRIES,
  privateSubscribeRequests,
  privateUnsubscribeRequests,
  streamMessages,
  subscribeRetryDelay,
  type SubscribeRequest,
  type UnsubscribeRequest,
  unsubscribe,
} from './channels';
import { decodeStreamFrame, prepareStreamDecoder } from './decodeStreamFrame';
import { buildStreamUrl } from './streamUrl';
import { feedHolders, heldRequests, holdFeed, releaseFeed, type Feeds } from './subscriptionRegistry';

interface ChannelEntry {
  retries: number;
  timeout: ReturnType<typeof setTimeout> | null;
}
export interface CandleSubscription {
  marketId: number;
  resolution: string;
  useMarkPriceCandles: boolean;
}
type TokenGetter = () => Promise<AuthToken | null | undefined>;
type AccountTokenGetter = (accountIndex: number) => Promise<AuthToken | null | undefined>;
interface PoolOptions {
  skipTrades?: boolean;
}

interface StreamActions {
  init(
    endpoint: string,
    notify: NotificationCallback,
    getToken: TokenGetter,
    encoding: StreamEncoding,
    customServer: string | null | undefined,
  ): Promise<void>;
  ping(): void;
  forceClose(): void;
  subscribeHeight(): void;
  subscribeMarket(marketId: number): void;
  unsubscribeMarket(marketId?: number): void;
  subscribeCandle(): void;
  unsubscribeCandle(): void;
  syncSharedCandleSubscription(): void;
  subscribePublicPool(pool: number, options?: PoolOptions): void;
  unsubscribePublicPool(pool: number, options?: PoolOptions): void;
  subscribeStakingPool(pool: number): void;
  unsubscribeStakingPool(pool: number): void;
  switchAccount(
    accountIndex: number,
    authenticated: boolean,
    waitForSigner: () => Promise<unknown>,
    getToken: AccountTokenGetter,
  ): Promise<void>;
  /** One more holder of a feed: its channels are subscribed while it has any, on every connection. */
  holdFeed(key: string, requests: readonly SubscribeRequest[]): void;
  releaseFeed(key: string): void;
  subscribeChannel(request: SubscribeRequest): void;
  markAsSubscribed(channel: string): void;
  unsubscribeChannel(request: UnsubscribeRequest): void;
  logout(): void;
}

export interface StreamState {
  ws: WebSocket | null;
  wsLoading: boolean;
  wsSessionId?: string;
  marketId: number | null;
  accountIndex: number;
  isAuthenticated: boolean;
  channels: Record<string, ChannelEntry>;
  lastPingTime: number | null;
  lastPongTime: number | null;
  /** What the screens hold, by feed; it outlives a connection. */
  feeds: Feeds;
  activeCandleSubscription: CandleSubscription | null;
  actions: StreamActions;
}

// The socket being opened or open; handlers of any other socket are stale and ignored.
let socket: WebSocket | null = null;

const reportError = (error: unknown, tags: Record<string, unknown>) => coreConfig.captureException(error, tags);

function currentMarketRecord(s: AppState): Market | undefined {
  const id = String(s.currentMarketId);
  return s.perpsOrderBookMetas[id] ?? s.spotOrderBookMetas[id];
}

function shouldUseMarkPriceCandles(s: AppState): boolean {
  const market = currentMarketRecord(s);
  return Boolean(s.preferences.showMarkPriceCandles) && market !== undefined && market.market_type !== 'spot';
}

const candleUnsubscribe = (c: CandleSubscription) => {
  const period = resolutionToCandleChannel(c.resolution);
  return c.useMarkPriceCandles
    ? streamMessages.UNSUBSCRIBE_MARK_PRICE_CANDLE(c.marketId, period)
    : streamMessages.UNSUBSCRIBE_CANDLE(c.marketId, period);
};

/** The chart views' feed: its channel follows the market, resolution and price kind on screen. */
const CANDLE_FEED = 'candle';
const marketFeed = (m: number) => `market/${m}`;
const publicPoolFeed = (p: number, skipTrades: boolean) => `public_pool/${p}${skipTrades ? '/no_trades' : ''}`;
const stakingPoolFeed = (p: number) => `staking_pool/${p}`;

const closedState = {
  ws: null,
  wsLoading: false,
  wsSessionId: undefined,
  accountIndex: 0,
  isAuthenticated: false,
  lastPingTime: null,
  lastPongTime: null,
  activeCandleSubscription: null,
};

export const useStreamStore = create<StreamState>()(
  subscribeWithSelector((set, get) => {
    const send = (payload: object) => get().ws?.send(JSON.stringify(payload));

    function cancelTimers() {
      for (const entry of Object.values(get().channels)) if (entry.timeout) clearTimeout(entry.timeout);
    }
    function onClosed() {
      cancelTimers();
      socket = null;
      set(closedState);
    }

    const actions: StreamActions = {
      async init(endpoint, notify, getToken, encoding, customServer) {
        if (get().ws || get().wsLoading) return;
        cancelTimers();
        set({ wsLoading: true, channels: {} });
        let token: string | null = null;
        try {
          token = (await getToken())?.token ?? null;
        } catch {
          token = null;
        }
        try {
          await prepareStreamDecoder(encoding);
        } catch {
          // Offline or a failed chunk: the loop tries again.
          set({ wsLoading: false });
          return;
        }
        // A forceClose while the token was fetched ends this attempt; the loop starts the next.
        if (!get().wsLoading) return;
        let ws: WebSocket;
        try {
          ws = new WebSocket(buildStreamUrl(endpoint, encoding, token, customServer));
        } catch {
          // The error text would carry the URL and with it the token; the loop simply tries again.
          set({ wsLoading: false });
          return;
        }
        socket = ws;
        if (encoding === 'msgpack') ws.binaryType = 'arraybuffer';
        ws.onopen = () => {
          if (socket !== ws) return;
          const now = Date.now();
          set({ ws, wsLoading: false, lastPingTime: now, lastPongTime: now });
          const flush = coreConfig.websocketConfigParam.flushInterval;
          actions.subscribeChannel(streamMessages.SUBSCRIBE_PERPS_MARKETS_STATS(flush));
          actions.subscribeChannel(streamMessages.SUBSCRIBE_SPOT_MARKETS_STATS(flush));
          actions.subscribeChannel(streamMessages.SUBSCRIBE_ASSET_STATS(flush));
          for (const request of heldRequests(get().feeds)) actions.subscribeChannel(request);
          actions.syncSharedCandleSubscription();
        };
        ws.onclose = () => {
          if (socket === ws) onClosed();
        };
        ws.onmessage = (event: MessageEvent) => {
          if (socket !== ws) return;
          const decoded = decodeStreamFrame(event.data, encoding);
          if (!decoded) return;
          let message;
          try {
            message = normalizeStreamMessage(decoded);
          } catch (error) {
            reportError(error, { type: 'transform_ws_message' });
            return;
          }
          if (message.type === 'ping') ws.send(JSON.stringify({ type: 'pong' }));
          else if (message.type === 'pong') set({ lastPongTime: Date.now() });
          else if (message.kind === 'connected') set({ wsSessionId: message.session_id });
          if (message.channel && typeof message.type === 'string' && message.type.startsWith('subscribed'))
            actions.markAsSubscribed(message.channel);
          dispatchStreamMessage(message, notify);
        };
      },

      ping() {
        if (!get().ws) return;
        send({ type: 'ping' });
        set({ lastPingTime: Date.now() });
      },

      forceClose() {
        const ws = socket;
        socket = null;
        if (ws) {
          ws.onopen = ws.onclose = ws.onmessage = ws.onerror = null;
          try {
            ws.close();
          } catch {
            // already closing
          }
        }
        onClosed();
      },

      subscribeHeight() {
        if (get().ws) actions.subscribeChannel(streamMessages.SUBSCRIBE_BLOCK_HEIGHT());
      },

      subscribeMarket(m) {
        if (get().marketId !== m) resetMarketBuffers(m);
        set({ marketId: m });
        actions.holdFeed(marketFeed(m), [streamMessages.SUBSCRIBE_MARKET_TRADE(m), streamMessages.SUBSCRIBE_MARKET_ORDER_BOOK(m)]);
      },

      unsubscribeMarket(m = get().marketId ?? undefined) {
        if (m !== undefined) actions.releaseFeed(marketFeed(m));
      },

      subscribeCandle() {
        actions.holdFeed(CANDLE_FEED, []);
        actions.syncSharedCandleSubscription();
      },
      unsubscribeCandle() {
        actions.releaseFeed(CANDLE_FEED);
        actions.syncSharedCandleSubscription();
      },

      syncSharedCandleSubscription() {
        if (!get().ws) return;
        const app = useAppStore.getState();
        const marketId = app.currentMarketId;
        const resolution = app.preferences.candlestickResolution;
        const period = resolutionToCandleChannel(resolution);
        const useMarkPriceCandles = shouldUseMarkPriceCandles(app);
        const held = get().activeCandleSubscription;
        if (feedHolders(get().feeds, CANDLE_FEED) === 0 || marketId < 0 || !period) {
          if (held) {
            clearPendingCandles();
            actions.unsubscribeChannel(candleUnsubscribe(held));
            set({ activeCandleSubscription: null });
          }
          return;
        }
        if (
          held &&
          held.marketId === marketId &&
          resolutionToCandleChannel(held.resolution) === period &&
          held.useMarkPriceCandles === useMarkPriceCandles
        )
          return;
        clearPendingCandles();
        if (held) actions.unsubscribeChannel(candleUnsubscribe(held));
        actions.subscribeChannel(
          useMarkPriceCandles
            ? streamMessages.SUBSCRIBE_MARK_PRICE_CANDLE(marketId, period)
            : streamMessages.SUBSCRIBE_CANDLE(marketId, period),
        );
        set({ activeCandleSubscription: { marketId, resolution, useMarkPriceCandles } });
      },

      subscribePublicPool(p, { skipTrades = false } = {}) {
        // A pool that is the signed-in account already has its positions, assets and trades.
        const own = isOwnAccount(p);
        actions.holdFeed(publicPoolFeed(p, skipTrades), [
          streamMessages.SUBSCRIBE_POOL_INFO(p),
          ...(own ? [] : [streamMessages.SUBSCRIBE_ACCOUNT_POSITIONS(p, null, 2000), streamMessages.SUBSCRIBE_ACCOUNT_ASSETS(p)]),
          ...(own || skipTrades ? [] : [streamMessages.SUBSCRIBE_ACCOUNT_TRADES(p)]),
        ]);
      },
      unsubscribePublicPool(p, { skipTrades = false } = {}) {
        actions.releaseFeed(publicPoolFeed(p, skipTrades));
      },
      subscribeStakingPool(p) {
        actions.holdFeed(stakingPoolFeed(p), [
          streamMessages.SUBSCRIBE_POOL_INFO(p),
          ...(isOwnAccount(p) ? [] : [streamMessages.SUBSCRIBE_ACCOUNT_ASSETS(p)]),
        ]);
      },
      unsubscribeStakingPool(p) {
        actions.releaseFeed(stakingPoolFeed(p));
      },

      holdFeed(key, requests) {
        const held = holdFeed(get().feeds, key, requests);
        set({ feeds: held.feeds });
        for (const request of held.toSubscribe) actions.subscribeChannel(request);
      },
      releaseFeed(key) {
        const released = releaseFeed(get().feeds, key);
        set({ feeds: released.feeds });
        for (const channel of released.toUnsubscribe) actions.unsubscribeChannel(unsubscribe(channel));
      },

      async switchAccount(a, authenticated, waitForSigner, getToken) {
        const ws = get().ws;
        if (!ws) return;
        if (get().accountIndex === a && get().isAuthenticated === authenticated) return;
        const previous = get().accountIndex;
        if (previous !== 0) for (const r of privateUnsubscribeRequests(previous)) actions.unsubscribeChannel(r);
        set({ accountIndex: a, isAuthenticated: authenticated });
        if (a === 0 || !authenticated) return;
        try {
          await waitForSigner();
          const token = (await getToken(a))?.token;
          if (!token) throw new Error('Could not get auth token');
          // A token that arrives after the account or the connection changed belongs to nobody now.
          if (get().ws !== ws || get().accountIndex !== a || !get().isAuthenticated) return;
          for (const r of privateSubscribeRequests(a, token)) actions.subscribeChannel(r);
        } catch (error) {
          reportError(error, { accountIndex: previous, type: 'subscribe_account_channels ' });
        }
      },

      subscribeChannel(request) {
        if (!get().ws) return;
        const entry = get().channels[request.channel];
        const retries = entry?.retries ?? 0;
        if (entry && retries >= MAX_REQUEST_RETRIES) return;
        if (entry?.timeout) clearTimeout(entry.timeout);
        const timeout = setTimeout(() => actions.subscribeChannel(request), subscribeRetryDelay(retries + 1));
        set({ channels: { ...get().channels, [request.channel]: { retries: retries + 1, timeout } } });
        send(request);
      },

      markAsSubscribed(channel) {
        const name = canonicalChannel(channel);
        const entry = get().channels[name];
        if (entry?.timeout) clearTimeout(entry.timeout);
        // The count restarts: a later subscribe of this channel gets its full schedule again.
        set({ channels: { ...get().channels, [name]: { retries: 0, timeout: null } } });
      },

      unsubscribeChannel(request) {
        const entry = get().channels[request.channel];
        if (!get().ws || !entry) return;
        if (entry.timeout) clearTimeout(entry.timeout);
        const channels = { ...get().channels };
        delete channels[request.channel];
        set({ channels });
        send(request);
      },

      logout() {
        useAppStore.setState((s) => {
          const accounts = { ...s.accounts };
          delete accounts[s.accountIndex];
          return { accounts, accountIndex: 0 };
        });
      },
    };

    function isOwnAccount(p: number) {
      return get().accountIndex === p && get().isAuthenticated;
    }

    return {
      ...closedState,
      marketId: null,
      channels: {},
      feeds: {},
      actions,
    };
  }),
);

registerCandleSubscriptionSync(() => useStreamStore.getState().actions.syncSharedCandleSubscription());
