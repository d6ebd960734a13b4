// The account's state on the current market as the second chart's overlay records, by the main
// chart's rules for which orders show, where, and with which texts.
import { colorTokens as c } from '../../../../app/styles/colorTokens';
import { formatCurrency, formatSize } from '../../../../core/format/numberFormat';
import { unrealizedPnl } from '../../../../trading/accountMath/basics';
import {
  getSlTpExpectedPnl,
  isLimitPriced,
  lineQuantity,
  linePrice,
  orderLineLabel,
  profitText,
  shownOrders,
  type LineOrder,
  type LinePosition,
} from '../../tvchart/lines/lineModel';
import { pillWidth, placeColumns, type KlineLineOverlay } from './pillModel';

export interface RecordInputs {
  market: { market_id: number; price_decimals: number; size_decimals: number };
  mark: number;
  position: LinePosition | null;
  liq: number | null;
  orders: readonly LineOrder[];
  hidePnl: boolean;
  canTrade: boolean;
  toggles: { showOrderLines: boolean; showPositionLine: boolean; showLiquidationLine: boolean; showMarkPriceChartLine: boolean };
  /** A dropped order's price until the exchange reports it. */
  optimistic: { orderId: string; price: number } | null;
  t: (key: string) => string;
}

export interface RecordHandlers {
  cancel: (order: LineOrder) => void;
  modify: (order: LineOrder) => void;
  drag: (order: LineOrder, price: number) => void;
  reverse: () => void;
  close: () => void;
  protect: () => void;
}

const withWidth = (o: KlineLineOverlay): KlineLineOverlay => ({ ...o, pillWidth: pillWidth(o) });

export function buildLineRecords(i: RecordInputs, h: RecordHandlers): KlineLineOverlay[] {
  const pd = i.market.price_decimals;
  const axis = (p: number) => p.toFixed(pd);
  const out: KlineLineOverlay[] = [];
  const p = i.position;
  if (i.canTrade && p && p.position && i.toggles.showPositionLine) {
    const pnl = unrealizedPnl(p, i.mark);
    const negative = pnl < 0;
    out.push(
      withWidth({
        id: `position-${i.market.market_id}`,
        price: p.avg_entry_price,
        kind: 'position',
        pill1: `${i.t('pnl')} ${i.hidePnl ? '***' : formatCurrency(pnl)}`,
        pill2: formatSize(p.position * (p.sign || 1), i.market),
        lineColor: negative ? c['red-7'] : c['green-5'],
        textColor: negative ? c['gray-0'] : c.black,
        axisText: axis(p.avg_entry_price),
        actions: [
          { type: 'reverse', text: i.t('reverse_position') },
          { type: 'close', text: i.t('close_position') },
        ],
        actionHandlers: { reverse: h.reverse, close: h.close },
        segmentHandlers: { pill2: h.protect },
        tooltips: { pill2: i.t('set_tp_sl'), reverse: i.t('reverse_position'), close: i.t('close_position') },
      }),
    );
  }
  if (i.canTrade && i.liq && i.toggles.showLiquidationLine) {
    out.push(
      withWidth({
        id: `liquidation-${i.market.market_id}`,
        price: i.liq,
        kind: 'liquidation',
        pill1: i.t('liq_price'),
        lineColor: c['red-5'],
        textColor: c['gray-0'],
        axisText: axis(i.liq),
        axisFill: c['gray-12'],
        actions: [],
        actionHandlers: {},
        segmentHandlers: {},
        tooltips: {},
      }),
    );
  }
  if (i.toggles.showMarkPriceChartLine && i.mark) {
    out.push({
      id: `mark-price-${i.market.market_id}`,
      price: i.mark,
      kind: 'mark',
      orderStyle: 'stop',
      lineColor: c['orange-5'],
      textColor: c.black,
      axisText: axis(i.mark),
      actions: [],
      actionHandlers: {},
      segmentHandlers: {},
      tooltips: {},
    });
  }
  if (i.canTrade && i.toggles.showOrderLines) {
    for (const o of shownOrders(i.orders)) {
      const qty = lineQuantity(o, p, i.orders);
      const profit = profitText(o, getSlTpExpectedPnl(o, qty, p, i.orders), i);
      const label = orderLineLabel(o, { t: i.t, priceDecimals: pd });
      const price = i.optimistic && i.optimistic.orderId === String(o.order_id) ? i.optimistic.price : linePrice(o);
      out.push(
        withWidth({
          id: `order-${o.order_id}`,
          price,
          kind: 'order',
          orderStyle: isLimitPriced(o) ? 'limit' : 'stop',
          pill1: profit ?? label,
          pill2: profit ? label : undefined,
          pill3: formatSize(qty, i.market),
          lineColor: o.is_ask ? c['red-5'] : c['green-5'],
          textColor: c['gray-0'],
          axisText: axis(price),
          actions: [{ type: 'cancelOrder', text: '' }],
          actionHandlers: { cancelOrder: () => h.cancel(o) },
          segmentHandlers: { pill3: () => h.modify(o) },
          tooltips: { pill3: i.t('modify_order'), cancelOrder: i.t('cancel_order') },
          onDrag: (newPrice) => h.drag(o, newPrice),
        }),
      );
    }
  }
  return placeColumns(out);
}

/** The optimistic price is dropped once the order is gone or its own price arrived within a tick. */
export function settleOptimistic(
  opt: RecordInputs['optimistic'],
  orders: readonly LineOrder[],
  priceDecimals: number,
): RecordInputs['optimistic'] {
  if (!opt) return null;
  const order = orders.find((o) => String(o.order_id) === opt.orderId);
  if (!order) return null;
  return Math.abs(linePrice(order) - opt.price) < 10 ** -priceDecimals ? null : opt;
}
