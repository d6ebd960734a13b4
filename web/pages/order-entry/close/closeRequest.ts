// The close-position order: reduce-only, against the position, sized and priced by the close form.
import { selectBaseAmount, selectCurrentMarketPosition, selectEstPrice, selectSlippage } from '../../../core/orderForm';
import type { AppState } from '../../../core/store/appStore';
import { selectMarketOrderPrice } from '../../../core/selectors/bookSelectors';
import { selectCurrentMarketMarkPrice } from '../../../core/selectors/statsSelectors';
import { durationUnit, readMarket } from '../placement/readForm';
import { placeOrderRequest, type PlaceOrderRequest } from '../placement/types';

export function closeOrderRequest(s: AppState): PlaceOrderRequest | null {
  const market = readMarket(s);
  const position = selectCurrentMarketPosition(s);
  if (!market || !position?.position) return null;
  return placeOrderRequest({
    market,
    estPrice: selectEstPrice(s),
    orderType: s.preferences.closePositionOrderType as PlaceOrderRequest['orderType'],
    isShort: position.sign === 1,
    baseAmount: String(selectBaseAmount(s) ?? ''),
    reduceOnly: true,
    limitPrice: s.limitPrice,
    timeInForce: s.timeInForce,
    timeInForceValue: s.timeInForceValue,
    timeInForceUnit: durationUnit(s.timeInForceUnit),
    runtimeHours: s.runtimeHours,
    runtimeMinutes: s.runtimeMinutes,
    marketOrderPrice: selectMarketOrderPrice(s),
    markPrice: selectCurrentMarketMarkPrice(s) ?? 0,
    slippage: selectSlippage(s),
    entryPoint: 'Close Position',
  });
}
