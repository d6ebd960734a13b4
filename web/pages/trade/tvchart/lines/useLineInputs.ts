// The store values both charts draw the account's lines from.
import { useShallow } from 'zustand/react/shallow';
import { useCanTrade } from '../../../../app/session/useAccountExistence';
import { selectCurrentMarketPosition } from '../../../../core/orderForm';
import { selectActiveOrdersByMarketId } from '../../../../core/selectors/accountSelectors';
import { selectLiqPrice } from '../../../../core/selectors/accountFigures';
import { selectCurrentMarket } from '../../../../core/selectors/marketSelectors';
import { useAppStore } from '../../../../core/store/appStore';
import { selectOrderMarkPrice } from '../../../order-entry';
import { useIsCancellingOrder } from '../../../portfolio';

export function useLineInputs() {
  const market = useAppStore(selectCurrentMarket);
  const marketId = market?.market_id ?? -1;
  const values = useAppStore(
    useShallow((s) => ({
      mark: selectOrderMarkPrice(s, marketId),
      position: selectCurrentMarketPosition(s) ?? null,
      liq: selectLiqPrice(s, { marketId }) ?? null,
      orders: selectActiveOrdersByMarketId(s, { marketId }),
      hidePnl: !!s.preferences.hidePnl,
    })),
  );
  const canTrade = useCanTrade();
  const cancelling = useIsCancellingOrder();
  return { market, marketId, ...values, canTrade, cancelling };
}
export type LineInputs = ReturnType<typeof useLineInputs>;
