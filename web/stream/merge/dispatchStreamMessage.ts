// Routes each normalised message: account data into the store at once, market data into the buffers.
import { useAppStore, type AppState } from '../../core/store';
import type { AccountState } from '../../core/store/types';
import { channelSegments } from '../connection/channels';
import { notifyTxListeners } from '../connection/txListeners';
import { toChartBar, toMarkPriceBar } from '../candles/chartBar';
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
import type { StreamEvent, StreamNotification } from './normalizeStreamMessage';

export type { StreamNotification };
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

function bufferLastCandle(m: Extract<StreamEvent, { kind: 'candle' | 'mark_price_candle' }>) {
  if (m.candles.length === 0) return false;
  const [, market, period] = channelSegments(m.channel ?? '');
  const last = m.candles[m.candles.length - 1];
  const marketId = Number(market);
  const periodText = period ?? '';
  bufferCandle(
    m.kind === 'mark_price_candle'
      ? toMarkPriceBar(last, marketId, periodText)
      : toChartBar(last, marketId, periodText, Boolean(useAppStore.getState().preferences.showRawPrices)),
  );
  return true;
}

export function dispatchStreamMessage(m: StreamEvent, notify: NotificationCallback) {
  if (m.kind === 'connected') {
    console.log('Websocket session id: ' + String(m.session_id));
    return;
  }
  if (m.kind === 'other') return;
  const { snapshot, account: a } = m;
  if (!snapshot && !m.type.startsWith('update/')) return;
  if (isOtherMarketChannel(m.kind, m.channel)) return;
  const state = useAppStore.getState();

  switch (m.kind) {
    case 'order_book': {
      if (snapshot) {
        useAppStore.setState({ orderBook: mergeOrderBook(m.order_book, {}, false) });
        clearBookDelta();
        startStreamFlush();
      } else {
        bufferBookDelta(m.order_book);
      }
      return;
    }
    case 'trade_fe': {
      if (snapshot) {
        useAppStore.setState({
          trades: mergePublicTrades(m.trades, null),
          liquidationTrades: (m.liquidation_trades ?? []).slice(0, LIQUIDATION_TRADES_CAP),
        });
        clearTradeBuffers();
        clearPendingCandles();
        startStreamFlush();
      } else {
        bufferTrades(m.trades, m.liquidation_trades);
      }
      return;
    }
    case 'candle':
    case 'mark_price_candle':
      if (bufferLastCandle(m) && snapshot) startStreamFlush();
      return;
    case 'market_stats':
    case 'spot_market_stats': {
      const perps = m.kind === 'market_stats';
      const allowed = filterAllowedMarkets(state, perps ? m.market_stats : m.spot_market_stats);
      const bufferField = perps ? 'perpsStats' : 'spotStats';
      if (snapshot) {
        useAppStore.setState(perps ? { perpsMarketsStats: allowed } : { spotMarketsStats: allowed });
        buffers[bufferField] = {};
        startStreamFlush();
      } else {
        Object.assign(buffers[bufferField], allowed);
      }
      return;
    }
    case 'asset_stats': {
      const allowed = filterAllowedAssets(state, m.asset_stats);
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
          weeklyVolume: m.weekly_volume,
          monthlyVolume: m.monthly_volume,
          totalVolume: m.total_volume,
          dailyVolume: m.daily_volume,
          trades: {},
        }));
      } else {
        updateAccount(a, (e, s) => mergeAccountTrades(e, filterAllowedMarkets(s, m.trades)));
      }
      return;
    case 'account_all_positions_fe':
      if (snapshot) {
        updateAccount(a, (e, s) => ({
          ...e,
          ...(m.positions !== undefined ? { positions: filterAllowedMarkets(s, m.positions) } : {}),
          ...(m.shares !== undefined ? { shares: m.shares } : {}),
        }));
      } else {
        updateAccount(a, (e, s) =>
          mergePoolShares(
            mergePositions(e, filterAllowedMarkets(s, m.positions), m.last_funding_round, m.last_funding_discount),
            m.shares ?? [],
          ),
        );
      }
      return;
    case 'account_all_orders':
      updateAccount(a, (e, s) =>
        mergeAccountOrders(snapshot ? { ...e, activeOrders: {}, inactiveOrders: {} } : e, filterAllowedMarkets(s, m.orders)),
      );
      return;
    case 'account_all_assets':
      updateAccount(a, (e, s) => {
        const allowed = filterAllowedAssets(s, m.assets);
        return { ...e, assetBalances: snapshot ? allowed : { ...(e.assetBalances ?? {}), ...allowed } };
      });
      return;
    case 'account_spot_avg_entry_prices':
      updateAccount(a, (e, s) => {
        const allowed = filterAllowedAssets(s, m.avg_entry_prices);
        return { ...e, spotAvgEntryPrices: snapshot ? allowed : { ...(e.spotAvgEntryPrices ?? {}), ...allowed } };
      });
      return;
    case 'account_tx':
      if (!snapshot) for (const tx of m.txs) notifyTxListeners(tx);
      return;
    case 'pool_info':
      if (snapshot) {
        buffers.poolInfo = {};
        updateAccount(a, (e) => ({ ...e, poolInfo: m.pool_info }));
        startStreamFlush();
      } else {
        buffers.poolInfo[a] = m.pool_info;
      }
      return;
    case 'height':
      buffers.height = m.height;
      if (snapshot) useAppStore.setState({ height: m.height });
      return;
    case 'notification':
      for (const n of m.notifs) notify(n);
      return;
    default:
      return;
  }
}
