import { memo } from 'react';
import { useTranslation } from 'react-i18next';
import { formatMarketPrice, formatSize } from '../../../core/format/numberFormat';
import { getBaseSymbol } from '../../../core/format/marketSymbols';
import { useAppStore } from '../../../core/store';
import { useDateFormatter } from '../../../stream/shaping/dates';
import type { Market } from '../../../trading/referenceData/types';
import { selectDisplayLiquidationTrades, selectDisplayMarketTrades } from '../../../core/selectors/bookSelectors';
import {
  selectCurrentMarket,
  selectCurrentMarketMarketTradesFilterBy,
  selectIsCurrentMarketSpot,
} from '../../../core/selectors/marketSelectors';
import type { BookSide } from '../orderBook/bookGeometry';
import { openExternalLink } from '../../../app/desktop';
import { ExchangeUnreachableNote } from '../../../app/ui/Pending';
import { explorerLogPath, isBuy, thresholdValue, tradeRowKeys, visibleTrades, type TradeRecord } from './tradeRows';
import { pressable } from '../../../app/ui/pressable';

/** The explorer is a page of this client; it opens apart from the trade page (a new tab, or the web edition from the shell). */
function openExplorerLog(txHash: unknown) {
  const path = explorerLogPath(txHash);
  if (path) openExternalLink(path);
}

export function TradesList({
  selectedSide,
  isLiquidationSelected: liquidationChosen,
}: {
  selectedSide: BookSide;
  isLiquidationSelected: boolean;
}) {
  const { t } = useTranslation();
  const market = useAppStore(selectCurrentMarket);
  // Spot markets have no liquidations and hide the trade-type choice: a choice kept from a
  // perpetual market must not leave the list empty with no way back.
  const isSpot = useAppStore(selectIsCurrentMarketSpot);
  const isLiquidationSelected = liquidationChosen && !isSpot;
  const trades = useAppStore(isLiquidationSelected ? selectDisplayLiquidationTrades : selectDisplayMarketTrades);
  const threshold = useAppStore(selectCurrentMarketMarketTradesFilterBy);
  const formatDate = useDateFormatter();
  const unreachable = useAppStore((s) => s.exchangeUnreachable);
  if (!market) return null;
  const rows = visibleTrades(trades, selectedSide);
  const keys = tradeRowKeys(rows);
  return (
    <div className="qt-trades" data-testid="trades-list">
      <div className="qt-trades-head">
        <span>{t(isLiquidationSelected ? 'date' : 'time')}</span>
        <span>
          {t('size')} <span className="qt-badge">{getBaseSymbol(market)}</span>
        </span>
        <span className="q-text-right">{t('price')}</span>
      </div>
      {rows.length === 0 && unreachable ? (
        <ExchangeUnreachableNote />
      ) : rows.length === 0 && threshold !== 0 ? (
        <div className="qt-empty" data-testid="trades-empty">
          {t('no_recent_trades_over', {
            value: `${formatSize(thresholdValue(threshold, market.size_decimals), market, false)} ${getBaseSymbol(market)}`,
          })}
        </div>
      ) : (
        <div className="qt-trades-body">
          {rows.map((trade, i) => (
            <TradeRow
              key={keys[i]}
              trade={trade}
              market={market}
              time={formatDate(trade.timestamp, isLiquidationSelected ? 'MONTH_DAY_HOUR_MINUTE' : 'HOUR_MINUTE_SECOND')}
            />
          ))}
        </div>
      )}
    </div>
  );
}

const TradeRow = memo(function TradeRow({ trade, market, time }: { trade: TradeRecord; market: Market; time: string }) {
  const buy = isBuy(trade);
  return (
    <div
      className={buy ? 'qt-trade-row qt-buy' : 'qt-trade-row qt-sell'}
      data-testid="trade-row"
      {...pressable(() => openExplorerLog(trade.tx_hash))}
    >
      <span>{time}</span>
      <span className={buy ? 'q-fg-success' : 'q-fg-danger'}>{formatSize(trade.size, market)}</span>
      <span className="q-text-right">{formatMarketPrice(trade.price, market)}</span>
    </div>
  );
});
