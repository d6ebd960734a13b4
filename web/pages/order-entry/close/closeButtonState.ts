// What the close-position button shows: nothing, loading, the first failed check, or the close action.
import {
  selectBaseAmount,
  selectIsBaseAmountValid,
  selectIsQuoteAmountExceedsMax,
  selectIsQuoteAmountValid,
  selectIsReduceOnlyValid,
} from '../../../core/orderForm';
import { selectOrderKind } from '../../../core/selectors/params';
import type { AppState } from '../../../core/store/appStore';
import { selectIsOrderBookLoading } from '../../../core/selectors/bookSelectors';
import { marketBookBlock } from '../checks/bookGuard';

export type CloseButtonState =
  { kind: 'hidden' } | { kind: 'loading' } | { kind: 'blocked'; key: string } | { kind: 'close'; disabled: boolean };

const num = (v: unknown) => Number(v) || 0;

export function closeButtonState(s: AppState, canTrade: boolean): CloseButtonState {
  if (selectIsOrderBookLoading(s)) return { kind: 'loading' };
  if (!canTrade) return { kind: 'hidden' };
  const limit = selectOrderKind(s) === 'limit';
  // A price of 0 is no price either: it must never become the smallest tick.
  if (limit && num(s.limitPrice) === 0) return { kind: 'blocked', key: 'enter_limit_price' };
  const noBook = marketBookBlock(s);
  if (noBook) return { kind: 'blocked', key: noBook };
  const outOfLimits =
    limit && s.timeInForce !== 'ioc' && (!selectIsBaseAmountValid(s) || !selectIsQuoteAmountValid(s) || selectIsQuoteAmountExceedsMax(s));
  const disabled = num(selectBaseAmount(s)) === 0 || outOfLimits || !selectIsReduceOnlyValid(s);
  return { kind: 'close', disabled };
}

/** The state allows a press. */
export const canClose = (state: CloseButtonState) => state.kind === 'close' && !state.disabled;
