// Quick orders are for desktop screens, users who can trade, and markets that take new positions.
import { useCanTrade } from '../../../app/session/useAccountExistence';
import { useResponsive } from '../../../app/ui/responsive';
import { selectIsCurrentMarketReduceOnly } from '../../../core/selectors/marketSelectors';
import { useAppStore } from '../../../core/store/appStore';

export function useQuickOrdersShown() {
  const { isMobile } = useResponsive();
  const canTrade = useCanTrade();
  const reduceOnly = useAppStore(selectIsCurrentMarketReduceOnly);
  return !isMobile && canTrade && !reduceOnly;
}
