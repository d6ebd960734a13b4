// Routes each normalised message: account data into the store at once, market data into the buffers.
import { useAppStore, type AppState } from '../../core/store';
import type { AccountState, ExchangeRecord, IdMap, PoolShare } from '../../core/store/types';
import type { AssetBalance, Position } from '../../trading/accountMath/types';
import type { OrderBookState } from '../../core/store/slices/marketDataSlice';
import type { OrderRecord, TradeRecord } from '../../trading/presentation/types';
import type { AssetStats, MarketStats } from '../../trading/referenceData/types';
import type { StreamMessage } from '../connection/decodeStreamFrame';
import { channelAccountIndex, channelSegments, messageKind } from '../connection/channels';
import { notifyTxListeners } from '../connection/txListeners';
import { toChartBar, toMarkPriceBar, type Candle } from '../candles/chartBar';
import { filterAllowedAssets, filterAllowedMarkets } from './allowedIds';
import {
  mergeAccountOrders,
  mergeAccountTrades,
  mergeOrderBook,
  mergePoolShares,
  mergePositions,
  mergePublicTrades,
  LIQUIDATION_TRADES_CAP,
} from './mergeRules';
import {
  bufferBookDelta,
  bufferCandle,
  bufferTrades,
  buffers,
  clearBookDelta,
  clearPendingCandles,
  clearTradeBuffers,
  startStreamFlush,
} from './streamBuffers';

export type StreamNotification = Record<string, unknown> & { id?: string; kind?: string };
export type NotificationCallback = (notification: StreamNotification) => void;

const MARKET_KINDS = new Set(['order_book', 'trade_fe', 'candle', 'mark_price_candle']);

/** Messages of a market other than the one the buffers hold are late arrivals of the previous market. */
function isOtherMarketChannel(kind: string, channel: string | undefined): boolean {
  if (!MARKET_KINDS.has(kind)) return false;
  const index = channelSegments(channel ?? '')[1];
  return index !== 'all' && Number(index) !== buffers.marketId;
}

function updateAccount(a: number, change: (entry: AccountState, s: AppState) => AccountState) {
  useAppStore.setState((s) => ({ accounts: { ...s.accounts, [a]: change(s.accounts[a] ?? {}, s) } }));
}

const asMap = <T>(v: unknown) => (v ?? {}) as IdMap<T>;
const asList = <T>(v: unknown) => (Array.isArray(v) ? (v as T[]) : []);

function bufferLastCandle(m: StreamMessage, markPrice: boolean) {
  const candles = asList<Candle>(m.candles);
  if (candles.length === 0) return false;
  const [, market, period] = channelSegments(m.channel ?? '');
  const last = candles[candles.length - 1];
  const marketId = Number(market);
  const periodText = period ?? '';
  bufferCandle(
    markPrice
      ? toMarkPriceBar(last, marketId, periodText)
      : toChartBar(last, marketId, periodText, Boolean(useAppStore.getState().preferences.showRawPrices)),
  );
  return true;
}

export function dispatchStreamMessage(m: StreamMessage, notify: NotificationCallback) {
  const type = m.type;
  if (type === 'connected') {
    console.log('Websocket session id: ' + String(m.session_id));
    return;
  }
  if (typeof type !== 'string' || !type.includes('/')) return;
  const kind = messageKind(type);
  const snapshot = type.startsWith('subscribed/');
  if (!snapshot && !type.startsWith('update/')) return;
  if (isOtherMarketChannel(kind, m.channel)) return;
  const a = channelAccountIndex(m.channel);
  const state = useAppStore.getState();

  switch (kind) {
    case 'order_book': {
      const book = (m.order_book ?? {}) as Partial<OrderBookState>;
      if (snapshot) {
        useAppStore.setState({ orderBook: mergeOrderBook(book, {}, false) });
        clearBookDelta();
        startStreamFlush();
      } else {
        bufferBookDelta(book);
      }
      return;
    }
    case 'trade_fe': {
      const trades = m.trades as TradeRecord[] | undefined;
      const liquidations = m.liquidation_trades as TradeRecord[] | undefined;
      if (snapshot) {
        useAppStore.setState({
          trades: mergePublicTrades(trades, null),
          liquidationTrades: (liquidations ?? []).slice(0, LIQUIDATION_TRADES_CAP),
        });
        clearTradeBuffers();
        clearPendingCandles();
        startStreamFlush();
      } else {
        bufferTrades(trades, liquidations);
      }
      return;
    }
    case 'candle':
    case 'mark_price_candle':
      if (bufferLastCandle(m, kind === 'mark_price_candle') && snapshot) startStreamFlush();
      return;
    case 'market_stats':
    case 'spot_market_stats': {
      const allowed = filterAllowedMarkets(state, asMap<MarketStats>(m[kind]));
      const bufferField = kind === 'market_stats' ? 'perpsStats' : 'spotStats';
      if (snapshot) {
        useAppStore.setState(kind === 'market_stats' ? { perpsMarketsStats: allowed } : { spotMarketsStats: allowed });
        buffers[bufferField] = {};
        startStreamFlush();
      } else {
        Object.assign(buffers[bufferField], allowed);
      }
      return;
    }
    case 'asset_stats': {
      const allowed = filterAllowedAssets(state, asMap<AssetStats>(m.asset_stats));
      if (snapshot) {
        useAppStore.setState({ assetsStats: allowed });
        buffers.assetStats = {};
        startStreamFlush();
      } else {
        Object.assign(buffers.assetStats, allowed);
      }
      return;
    }
    case 'account_all_trades':
      if (snapshot) {
        updateAccount(a, (e) => ({
          ...e,
          weeklyVolume: m.weekly_volume as number,
          monthlyVolume: m.monthly_volume as number,
          totalVolume: m.total_volume as number,
          dailyVolume: m.daily_volume as number,
          trades: {},
        }));
      } else {
        updateAccount(a, (e, s) => mergeAccountTrades(e, filterAllowedMarkets(s, asMap<TradeRecord[]>(m.trades))));
      }
      return;
    case 'account_all_positions_fe':
      if (snapshot) {
        updateAccount(a, (e, s) => ({
          ...e,
          ...(m.positions !== undefined ? { positions: filterAllowedMarkets(s, asMap<Position>(m.positions)) } : {}),
          ...(m.shares !== undefined ? { shares: asList<PoolShare>(m.shares) } : {}),
        }));
      } else {
        updateAccount(a, (e, s) =>
          mergePoolShares(
            mergePositions(
              e,
              filterAllowedMarkets(s, asMap<Position>(m.positions)),
              m.last_funding_round as IdMap<number> | undefined,
              m.last_funding_discount as IdMap<number> | undefined,
            ),
            asList<PoolShare>(m.shares),
          ),
        );
      }
      return;
    case 'account_all_orders':
      updateAccount(a, (e, s) =>
        mergeAccountOrders(
          snapshot ? { ...e, activeOrders: {}, inactiveOrders: {} } : e,
          filterAllowedMarkets(s, asMap<OrderRecord[]>(m.orders)),
        ),
      );
      return;
    case 'account_all_assets':
      updateAccount(a, (e, s) => {
        const allowed = filterAllowedAssets(s, asMap<AssetBalance>(m.assets));
        return { ...e, assetBalances: snapshot ? allowed : { ...(e.assetBalances ?? {}), ...allowed } };
      });
      return;
    case 'account_spot_avg_entry_prices':
      updateAccount(a, (e, s) => {
        const allowed = filterAllowedAssets(s, asMap<{ avg_entry_price: number; asset_size: number }>(m.avg_entry_prices));
        return { ...e, spotAvgEntryPrices: snapshot ? allowed : { ...(e.spotAvgEntryPrices ?? {}), ...allowed } };
      });
      return;
    case 'account_tx':
      if (!snapshot) for (const tx of asList<Record<string, unknown>>(m.txs)) notifyTxListeners(tx);
      return;
    case 'pool_info':
      if (snapshot) {
        buffers.poolInfo = {};
        updateAccount(a, (e) => ({ ...e, poolInfo: m.pool_info as ExchangeRecord }));
        startStreamFlush();
      } else {
        buffers.poolInfo[a] = m.pool_info as ExchangeRecord;
      }
      return;
    case 'height':
      buffers.height = m.height as number;
      if (snapshot) useAppStore.setState({ height: m.height as number });
      return;
    case 'notification':
      for (const n of asList<StreamNotification>(m.notifs)) notify(n);
      return;
    default:
      return;
  }
}
