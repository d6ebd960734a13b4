// The cancel-all of the orders tables' header: one cancel-all transaction when nothing is filtered,
// otherwise a cancel of exactly the orders the table shows.
import { useTranslation } from 'react-i18next';
import { selectOrderBookMetas } from '../../../core/selectors/marketSelectors';
import { useAppStore } from '../../../core/store/appStore';
import { ORDER_TYPE_KEYS, type OrderRow } from '../rows/orderRows';
import { CancelAllOrdersButton } from './CancelAllOrdersButton';
import { CancelAllOrdersButtonFilter } from './CancelAllOrdersButtonFilter';
import { filterPhrase } from './filteredCancelAll';

export function CancelAllHeader({
  rows,
  activeOrderCount,
  orderType,
}: {
  rows: readonly OrderRow[];
  activeOrderCount: number;
  /** A table bound to one order type (the time-weighted one) passes it. */
  orderType?: string;
}) {
  const { t } = useTranslation();
  const f = useAppStore((s) => s.tableFilters);
  const markets = useAppStore(selectOrderBookMetas);
  const type = orderType ?? f.orderType;
  const filtered = f.marketId !== undefined || f.side !== 'all' || type !== 'all' || f.marketType !== 'all';
  if (!filtered) return <CancelAllOrdersButton activeOrderCount={activeOrderCount} />;
  const marketSymbol = f.marketId === undefined ? undefined : markets[f.marketId]?.symbol;
  const phrase = filterPhrase(
    {
      orderType: type === 'all' ? undefined : t(ORDER_TYPE_KEYS[type] ?? type),
      side: f.side,
      marketSymbol,
      marketType: f.marketType === 'all' ? undefined : t(f.marketType),
    },
    { asks: t('sell_short', 'Sell / Short'), bids: t('buy_long', 'Buy / Long') },
  );
  const candidates = rows.map((r) => ({ marketId: r.marketId, orderId: r.order.order_id }));
  return <CancelAllOrdersButtonFilter candidates={candidates} phrase={phrase} orderTypeFilter={type} />;
}
