// A price picked on a chart fills the order form's limit price and, with quick limit orders on,
// opens the limit bar there.
import { selectMidPrice } from '../../../core/selectors/bookSelectors';
import { useAppStore } from '../../../core/store/appStore';
import { setLimitPrice, setOrderDirection } from '../../../core/store/orderFormActions';
import { OrderDirection } from '../../../trading/orderModel/accountEnums';

const LIMIT_OF: Record<string, string> = {
  market: 'limit',
  twap: 'limit',
  scale: 'limit',
  'stop-loss': 'stop-loss-limit',
  'take-profit': 'take-profit-limit',
};

export function applyPickedPrice(price: number | null, priceDecimals: number) {
  const s = useAppStore.getState();
  const before = s.preferences.orderType;
  const next = before ? LIMIT_OF[before] : 'limit';
  if (next) s.setPreference('orderType', next as typeof before);
  if (before === 'limit' && price !== null) {
    const mid = selectMidPrice(s);
    setOrderDirection(!mid || price < mid ? OrderDirection.Long : OrderDirection.Short);
  }
  if (price !== null) setLimitPrice(price.toFixed(priceDecimals));
}
