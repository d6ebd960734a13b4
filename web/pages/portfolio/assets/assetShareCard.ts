// The profit card of a spot holding: only when every figure on it is known.
import { formatPercent } from '../../../core/format/numberFormat';
import type { AssetBalanceRow } from '../../../core/selectors/accountTables';
import type { PositionCardRecord } from '../../../app/shareCard/cardRecords';

export function assetShareCard(row: AssetBalanceRow): PositionCardRecord | null {
  const { market, pnl, gainLossRatio, avgEntryPrice, indexPrice } = row;
  if (!market || pnl === undefined || gainLossRatio === undefined || !avgEntryPrice || indexPrice === null) return null;
  return {
    marketId: Number(market.market_id),
    isShort: false,
    isSpot: true,
    gainLossPercentage: formatPercent(gainLossRatio),
    pnl,
    entryPrice: avgEntryPrice,
    markPrice: indexPrice,
    priceType: 'mark',
    size: row.totalBalance,
  };
}
