// The profit card of a closing trade: spot sales show the trade itself, perpetuals the closed part.
import { formatPercent } from '../../../core/format/numberFormat';
import type { TradeForAccount } from '../../../trading/presentation/tradeForAccount';
import type { TradeRow } from '../../../stream';
import type { PositionCardRecord } from '../../../app/shareCard/cardRecords';

type Described = Pick<
  TradeForAccount,
  'isAsk' | 'closedPnl' | 'closedPnlGainLoss' | 'avgEntryPrice' | 'closedSize' | 'initialMarginFraction'
>;
type Row = Pick<TradeRow, 'market' | 'isSpot' | 'price' | 'baseAmount' | 'closedPrice'>;

export function tradeShareCard(row: Row, d: Described): PositionCardRecord | null {
  if (!row.market || d.closedPnl === null || d.closedPnlGainLoss === null || d.avgEntryPrice === null) return null;
  const common = {
    marketId: row.market.market_id,
    isShort: !d.isAsk,
    gainLossPercentage: formatPercent(d.closedPnlGainLoss),
    pnl: d.closedPnl,
    entryPrice: d.avgEntryPrice,
    priceType: 'mark' as const,
  };
  if (row.isSpot) return { ...common, isSpot: true, markPrice: row.price, size: row.baseAmount };
  if (d.closedSize === null || d.initialMarginFraction === null) return null;
  return { ...common, initialMarginFraction: d.initialMarginFraction, markPrice: row.closedPrice ?? row.price, size: d.closedSize };
}
