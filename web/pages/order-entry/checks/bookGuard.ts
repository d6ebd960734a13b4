// A market order's worst acceptable price comes from the book side it takes. Without levels there
// is no bound at all, so such an order must not leave.
import { selectFormBookSide } from '../../../core/orderForm/formSide';
import { selectOrderKind } from '../../../core/selectors/params';
import type { AppState } from '../../../core/store/appStore';
import { selectIsOrderBookLoading } from '../../../core/selectors/bookSelectors';

const NO_BOOK_PRICES = 'no_book_prices';

/** The text key that stops a market order of the form (place or close), or null. */
export function marketBookBlock(s: AppState): string | null {
  if (selectOrderKind(s) !== 'market') return null;
  return selectIsOrderBookLoading(s) || selectFormBookSide(s).length === 0 ? NO_BOOK_PRICES : null;
}
