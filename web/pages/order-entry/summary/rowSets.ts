// Which summary rows each form and kind shows, in order.
import type { OrderKind } from '../../../trading/orderModel/enums';

export type RowId =
  | 'orderSize'
  | 'orderValue'
  | 'estPrice'
  | 'slippage'
  | 'fees'
  | 'limitPrice'
  | 'start'
  | 'end'
  | 'maxOrderValue'
  | 'position'
  | 'liqPrice'
  | 'positionMargin'
  | 'closedPnl'
  | 'slTpSlippage'
  | 'twap';

// The TWAP rows carry the order size themselves.
const TWAP: RowId[] = ['twap', 'fees'];

export function summaryRowIds(opts: { kind: OrderKind; isSpot: boolean; closing: boolean; hidePnl: boolean }): RowId[] {
  const { kind, isSpot, closing, hidePnl } = opts;
  const pnl: RowId[] = hidePnl ? [] : ['closedPnl'];
  if (closing) {
    return kind === 'limit'
      ? ['maxOrderValue', 'position', 'liqPrice', 'positionMargin', ...pnl, 'fees']
      : ['position', 'liqPrice', 'positionMargin', 'estPrice', ...pnl, 'slippage', 'fees'];
  }
  if (isSpot) {
    switch (kind) {
      case 'market':
        return ['orderSize', 'orderValue', 'estPrice', 'slippage', 'fees'];
      case 'limit':
        return ['orderSize', 'orderValue', 'limitPrice', 'fees'];
      case 'scale':
        return ['orderSize', 'orderValue', 'start', 'end', 'fees'];
      case 'twap':
        return TWAP;
      default:
        return [];
    }
  }
  switch (kind) {
    case 'market':
      return ['orderSize', 'orderValue', 'liqPrice', 'positionMargin', 'estPrice', 'slippage', 'slTpSlippage', 'fees'];
    case 'limit':
      return ['maxOrderValue', 'orderSize', 'orderValue', 'limitPrice', 'liqPrice', 'positionMargin', 'slTpSlippage', 'fees'];
    case 'stop-loss':
    case 'take-profit':
      return ['orderSize', 'slTpSlippage', 'fees'];
    case 'stop-loss-limit':
    case 'take-profit-limit':
      return ['maxOrderValue', 'orderSize', 'orderValue', 'fees'];
    case 'twap':
      return TWAP;
    case 'scale':
      return ['maxOrderValue', 'orderSize', 'orderValue', 'start', 'end', 'liqPrice', 'positionMargin', 'fees'];
    default:
      return [];
  }
}
