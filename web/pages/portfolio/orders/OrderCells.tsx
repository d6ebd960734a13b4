// Date and amount cells of the orders tables, with the tooltips that hold their detail.
import { format } from 'date-fns';
import type { TFunction } from 'i18next';
import { Tooltip } from '../../../app/ui/Tooltip';
import { formatCurrency, formatSize } from '../../../core/format/numberFormat';
import { DATE_FORMATS } from '../../../core/format/dateFormats';
import { useAppStore } from '../../../core/store/appStore';
import type { OrderRow } from '../rows/orderRows';

function useSecondsFormat(): string {
  const chosen = useAppStore((s) => s.preferences.dateFormatting);
  return (DATE_FORMATS[chosen] ?? DATE_FORMATS['M/d/yyyy']).MONTH_DAY_YEAR_HOUR_MINUTE_SECOND;
}

/** `t` comes from the table: a translation hook in each of many rows costs more than the cell. */
export function OrderDateCell({ row, t }: { row: OrderRow; t: TFunction }) {
  const pattern = useSecondsFormat();
  const at = (s: number | undefined) => (s ? format(new Date(s * 1000), pattern) : '-');
  return (
    <Tooltip
      title={
        <>
          {t('created_at')}: {at(row.order.created_at)}
          <br />
          {t('updated_at')}: {at(row.updatedAt)}
        </>
      }
    >
      <span className="qp-dotted">{at(row.updatedAt)}</span>
    </Tooltip>
  );
}

/** The size, with its value in the tooltip: the quote amount for spot, dollars for perpetuals. */
export function OrderAmountCell({ row }: { row: OrderRow }) {
  const value = row.baseAmount * row.price;
  const quote =
    row.market.market_type === 'spot'
      ? `${formatCurrency(value, false)} ${row.market.symbol.split('/')[1] ?? ''}`.trim()
      : formatCurrency(value);
  return (
    <Tooltip title={quote}>
      <span>{formatSize(row.baseAmount, row.market)}</span>
    </Tooltip>
  );
}
