// The store values both charts draw the account's lines from.
import { useShallow } from 'zustand/react/shallow';
import { useCanTrade } from '../../../../app/session/useAccountExistence';
import { selectCurrentMarketPosition } from '../../../../core/orderForm';
import { selectActiveOrdersByMarketId } from '../../../../core/selectors/accountSelectors';
import { selectLiqPrice } from '../../../../core/selectors/accountFigures';
import { selectCurrentMarket } from '../../../../core/selectors/marketSelectors';
import { useAppStore } from '../../../../core/store/appStore';
import { selectOrderMarkPrice } from '../../../order-entry';
import { useIsCancellingOrder } from '../../../../app/orders/useCancelOrder';

export function useLineInputs() {
  const market = useAppStore(selectCurrentMarket);
  const marketId = market?.market_id ?? -1;
  const values = useAppStore(
    useShallow((s) => {
      const position = selectCurrentMarketPosition(s) ?? null;
      // The mark moves every second; only the mark line and a position's figures read it, and
      // without them a move would re-render the chart and redo its lines for nothing.
      const needsMark = Boolean(s.preferences.showMarkPriceChartLine) || position !== null;
      return {
        mark: needsMark ? selectOrderMarkPrice(s, marketId) : 0,
        position,
        liq: selectLiqPrice(s, { marketId }) ?? null,
        orders: selectActiveOrdersByMarketId(s, { marketId }),
        hidePnl: !!s.preferences.hidePnl,
      };
    }),
  );
  const canTrade = useCanTrade();
  const cancelling = useIsCancellingOrder();
  return { market, marketId, ...values, canTrade, cancelling };
}
export type LineInputs = ReturnType<typeof useLineInputs>;
