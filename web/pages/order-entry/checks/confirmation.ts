// When a click asks once more, and which warnings the dialog shows.
import {
  selectShowOppositeSidePositionWarning,
  selectShowPriceProtectionWarning,
  selectVeryHighSlippage,
  selectVeryHighSpread,
} from '../../../core/orderForm';
import type { AppState } from '../../../core/store/appStore';
import { selectIsShort } from '../../../core/selectors/orderFormSelectors';

export function confirmationWarnings(s: AppState): string[] {
  const keys: string[] = [];
  if (selectVeryHighSlippage(s)) keys.push('high_slippage_warning');
  if (selectVeryHighSpread(s)) keys.push('high_spread_warning');
  if (selectShowPriceProtectionWarning(s)) keys.push('order_far_from_mark_price_warning');
  if (selectShowOppositeSidePositionWarning(s)) {
    keys.push(selectIsShort(s) ? 'opposite_side_position_warning_short' : 'opposite_side_position_warning_long');
  }
  return keys;
}

/** Risky orders always ask, whatever the "don't show again" choice. */
export const needsConfirmation = (s: AppState) => !s.preferences.skipConfirmOrder || confirmationWarnings(s).length > 0;
