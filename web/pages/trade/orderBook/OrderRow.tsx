import { memo } from 'react';
import { useTranslation } from 'react-i18next';
import type { GroupedLevel } from '../../../trading/orderBook/grouping';
import type { Market } from '../../../trading/referenceData/types';
import { formatMarketPrice, formatMarketValue, formatSize } from '../../../core/format/numberFormat';
import { getBaseSymbol } from '../../../core/format/marketSymbols';
import { distanceFromMid } from './bookGeometry';

export interface RowActions {
  onPrice(price: number): void;
  onTotal?(totalBase: number): void;
}

interface OrderRowProps {
  row: GroupedLevel;
  isAsk: boolean;
  market: Market;
  trimmedDecimals: number;
  isAmountInBase: boolean;
  isTotalSelected: boolean;
  reverseCols: boolean;
  isMobile: boolean;
  flash: boolean;
  /** Whether this row lies between the hovered row and the spread. */
  tinted: boolean;
  hovered: boolean;
  referencePrice: number;
  actions: RowActions;
  onHover(price: number | null): void;
}

const amountText = (value: number, inBase: boolean, market: Market) =>
  inBase ? formatSize(value, market) : value.toFixed(value < 1 ? 2 : 0);

function OrderRowView(p: OrderRowProps) {
  const { t } = useTranslation();
  const { row, isAsk, market } = p;
  const amount =
    p.isMobile && p.isTotalSelected ? (p.isAmountInBase ? row.totalBase : row.totalQuote) : p.isAmountInBase ? row.size : row.quote;
  const total = p.isAmountInBase ? row.totalBase : row.totalQuote;
  const width = p.isAmountInBase ? row.totalPercentageBase : row.totalPercentageQuote;
  const inner = p.isAmountInBase ? row.progressBase : row.progressQuote;
  const price = (
    <span
      className={isAsk ? 'qt-ob-price qt-ask' : 'qt-ob-price qt-bid'}
      // A click copies the price into the order form; the keyboard types it into the price field.
      role="presentation"
      onClick={() => p.actions.onPrice(row.price)}
      data-testid="ob-price"
    >
      {formatMarketPrice(row.price, market, p.trimmedDecimals)}
    </span>
  );
  const amountCell = <span className="qt-ob-amount">{amountText(amount, p.isAmountInBase, market)}</span>;
  return (
    <div
      className={[
        'qt-ob-row',
        p.tinted && 'qt-ob-tinted',
        p.hovered && (isAsk ? 'qt-ob-hover-ask' : 'qt-ob-hover-bid'),
        p.reverseCols && 'qt-ob-reverse',
      ]
        .filter(Boolean)
        .join(' ')}
      data-testid={isAsk ? 'ob-ask-row' : 'ob-bid-row'}
      data-price={row.price}
      onMouseEnter={p.isMobile ? undefined : () => p.onHover(row.price)}
      onMouseLeave={p.isMobile ? undefined : () => p.onHover(null)}
    >
      <span
        className={isAsk ? 'qt-depth qt-depth-ask' : 'qt-depth qt-depth-bid'}
        style={{ width: `${width}%`, [p.reverseCols ? 'right' : 'left']: 0 }}
      >
        <span className="qt-depth-inner" style={{ width: `${inner}%` }} />
      </span>
      {p.flash && <span className={isAsk ? 'qt-flash qt-flash-ask' : 'qt-flash qt-flash-bid'} data-testid="ob-flash" />}
      {row.userOrderSize > 0 && (
        <span
          className="qt-own-dot"
          data-testid="ob-own-order"
          title={`${row.userOrderSize.toFixed(market.size_decimals)} ${getBaseSymbol(market)} · ${formatMarketValue(row.userOrderPrice, market)}`}
        />
      )}
      {p.isMobile ? (
        p.reverseCols ? (
          <>
            {amountCell}
            {price}
          </>
        ) : (
          <>
            {price}
            {amountCell}
          </>
        )
      ) : (
        <>
          {price}
          {amountCell}
          <span
            className={p.actions.onTotal ? 'qt-ob-total q-clickable' : 'qt-ob-total'}
            role="presentation"
            onClick={p.actions.onTotal ? () => p.actions.onTotal!(row.totalBase) : undefined}
            data-testid="ob-total"
          >
            {amountText(total, p.isAmountInBase, market)}
          </span>
        </>
      )}
      {p.hovered && (
        <div className="qt-ob-tooltip" role="tooltip">
          <div>
            {t('distance_from_mid')}: {distanceFromMid(row.price, p.referencePrice).toFixed(4)}%
          </div>
          <div>
            {t('avg_price')}: {row.totalBase > 0 ? formatMarketPrice(row.totalQuote / row.totalBase, market) : '-'}
          </div>
        </div>
      )}
    </div>
  );
}

export const OrderRow = memo(OrderRowView);
