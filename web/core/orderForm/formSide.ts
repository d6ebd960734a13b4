// Which side the form trades and which side of the book it would take.
import type { Position } from '../../trading/accountMath';
import type { BookLevel } from '../../trading/orderBook/types';
import { selectIsShort } from '../selectors/orderFormSelectors';
import { selectAvailableLiquidity, selectBestPrice, selectOrderBook, selectOrderBookOrders } from '../selectors/bookSelectors';
import { selectActiveOrdersByMarketId, selectRawPosition } from '../selectors/accountSelectors';
import type { SelectorParams } from '../selectors/params';
import type { AppState } from '../store/appStore';

type P = SelectorParams | undefined;
const current = (s: AppState, p?: P): SelectorParams => ({ ...p, marketId: s.currentMarketId });

export const selectCurrentMarketPosition = (s: AppState, p?: P) => selectRawPosition(s, current(s, p));
export const selectCurrentMarketActiveOrders = (s: AppState, p?: P) => selectActiveOrdersByMarketId(s, current(s, p));

/** Closing a position trades against it, whatever direction the form shows. */
export function selectPositionAwareIsShort(s: AppState, p?: P): boolean {
  const position = selectCurrentMarketPosition(s, p);
  if (s.displayedForm.type === 'closePosition' && position && position.position) return position.sign === 1;
  return selectIsShort(s, p);
}

export const selectOrderBookBids = (s: AppState): readonly BookLevel[] => selectOrderBook(s).bids;
export const selectOrderBookAsks = (s: AppState): readonly BookLevel[] => selectOrderBook(s).asks;

/** Book parameters for the side an order of the form takes (position-aware). */
const formSide = (s: AppState, p?: P) => ({ ...p, isAsk: selectPositionAwareIsShort(s, p) });

export const selectFormBookSide = (s: AppState, p?: P) => selectOrderBookOrders(s, formSide(s, p));
export const selectFormBestPrice = (s: AppState, p?: P) => selectBestPrice(s, formSide(s, p));
export const selectFormAvailableLiquidity = (s: AppState, p?: P) => selectAvailableLiquidity(s, formSide(s, p));
