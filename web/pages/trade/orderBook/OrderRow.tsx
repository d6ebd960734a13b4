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

/**
 * What a row draws of its level, as plain numbers, so that a row whose level did not move skips
 * its render. The depth bar's 100 % (the larger side's total) is the book's, set on the book as
 * `--qt-ob-max`: a change of it far away redraws no row.
 */
export type RowLevel = Pick<
  GroupedLevel,
  'price' | 'size' | 'quote' | 'totalBase' | 'totalQuote' | 'progressBase' | 'progressQuote' | 'userOrderSize' | 'userOrderPrice'
>;

export const rowLevel = (l: GroupedLevel): RowLevel => ({
  price: l.price,
  size: l.size,
  quote: l.quote,
  totalBase: l.totalBase,
  totalQuote: l.totalQuote,
  progressBase: l.progressBase,
  progressQuote: l.progressQuote,
  userOrderSize: l.userOrderSize,
  userOrderPrice: l.userOrderPrice,
});

interface OrderRowProps extends RowLevel {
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

/** Only a hovered row speaks: the rest, redrawn on every flush that moves them, read no texts. */
function RowTooltip({
  price,
  referencePrice,
  totalBase,
  totalQuote,
  market,
}: Pick<OrderRowProps, 'price' | 'referencePrice' | 'totalBase' | 'totalQuote' | 'market'>) {
  const { t } = useTranslation();
  return (
    <div className="qt-ob-tooltip" role="tooltip">
      <div>
        {t('distance_from_mid')}: {distanceFromMid(price, referencePrice).toFixed(4)}%
      </div>
      <div>
        {t('avg_price')}: {totalBase > 0 ? formatMarketPrice(totalQuote / totalBase, market) : '-'}
      </div>
    </div>
  );
}

function OrderRowView(p: OrderRowProps) {
  const { isAsk, market } = p;
  const amount = p.isMobile && p.isTotalSelected ? (p.isAmountInBase ? p.totalBase : p.totalQuote) : p.isAmountInBase ? p.size : p.quote;
  const total = p.isAmountInBase ? p.totalBase : p.totalQuote;
  const inner = p.isAmountInBase ? p.progressBase : p.progressQuote;
  const price = (
    <span
      className={isAsk ? 'qt-ob-price qt-ask' : 'qt-ob-price qt-bid'}
      // A click copies the price into the order form; the keyboard types it into the price field.
      role="presentation"
      onClick={() => p.actions.onPrice(p.price)}
      data-testid="ob-price"
    >
      {formatMarketPrice(p.price, market, p.trimmedDecimals)}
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
      data-price={p.price}
      onMouseEnter={p.isMobile ? undefined : () => p.onHover(p.price)}
      onMouseLeave={p.isMobile ? undefined : () => p.onHover(null)}
    >
      <span
        className={isAsk ? 'qt-depth qt-depth-ask' : 'qt-depth qt-depth-bid'}
        style={{ width: `calc(100% * ${total} / var(--qt-ob-max))`, [p.reverseCols ? 'right' : 'left']: 0 }}
      >
        <span className="qt-depth-inner" style={{ width: `${inner}%` }} />
      </span>
      {p.flash && <span className={isAsk ? 'qt-flash qt-flash-ask' : 'qt-flash qt-flash-bid'} data-testid="ob-flash" />}
      {p.userOrderSize > 0 && (
        <span
          className="qt-own-dot"
          data-testid="ob-own-order"
          title={`${p.userOrderSize.toFixed(market.size_decimals)} ${getBaseSymbol(market)} · ${formatMarketValue(p.userOrderPrice, market)}`}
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
            onClick={p.actions.onTotal ? () => p.actions.onTotal!(p.totalBase) : undefined}
            data-testid="ob-total"
          >
            {amountText(total, p.isAmountInBase, market)}
          </span>
        </>
      )}
      {p.hovered && (
        <RowTooltip price={p.price} referencePrice={p.referencePrice} totalBase={p.totalBase} totalQuote={p.totalQuote} market={market} />
      )}
    </div>
  );
}

export const OrderRow = memo(OrderRowView);
