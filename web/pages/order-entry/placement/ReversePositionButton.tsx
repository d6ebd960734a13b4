import { useTranslation } from 'react-i18next';
import { Button } from '../../../app/ui/Button';
import { playSound } from '../../../app/sounds/playSound';
import { selectOrderBookAsks, selectOrderBookBids } from '../../../core/orderForm';
import { useAppStore, type AppState } from '../../../core/store/appStore';
import { computeMarketOrderPrice } from '../../../trading/orderBook/marketPrice';
import { selectIsOrderBookLoading } from '../../../core/selectors/bookSelectors';
import { selectCurrentMarket } from '../../../core/selectors/marketSelectors';
import { readMarket } from './readForm';
import { placeOrderRequest } from './types';
import { useSingleFlight } from '../../../app/ui/useSingleFlight';
import { usePlaceOrder } from './usePlacement';

export interface ReversePositionButtonProps {
  position: { sign: number; market_id?: number };
  onClose: () => void;
  slippage: number;
  estPrice: number;
  baseAmount: string;
}

/** Reverses a position with one market order of the given size. */
export function ReversePositionButton({ position, onClose, slippage, estPrice, baseAmount }: ReversePositionButtonProps) {
  const { t } = useTranslation();
  const place = usePlaceOrder();
  const bookLoading = useAppStore(selectIsOrderBookLoading);
  const hasMarket = useAppStore((s) => !!selectCurrentMarket(s));
  const isLong = position.sign === 1;
  const once = useSingleFlight();
  const takenSide = (s: AppState) => (isLong ? selectOrderBookBids(s) : selectOrderBookAsks(s));
  // Without levels on the side it takes the order would have no price bound at all.
  const sideEmpty = useAppStore((s) => takenSide(s).length === 0);
  const click = () =>
    once((done) => {
      const s = useAppStore.getState();
      const market = readMarket(s);
      const side = takenSide(s);
      if (!market || side.length === 0) return done();
      const stats = s.perpsMarketsStats[String(position.market_id ?? market.market_id)];
      place.mutate(
        placeOrderRequest({
          market,
          orderType: 'market',
          isShort: isLong,
          baseAmount,
          marketOrderPrice: computeMarketOrderPrice(s.preferences.maxSlippage, isLong, side),
          estPrice,
          entryPoint: 'Reverse Position',
          slippage,
          markPrice: stats?.mark_price || 0,
        }),
        {
          onSuccess: () => {
            if (useAppStore.getState().preferences.funMode) playSound('reversePosition');
          },
          onSettled: () => {
            done();
            onClose();
          },
        },
      );
    });
  return (
    <Button
      className="q-w-full"
      variant={isLong ? 'sellShort' : 'buyLong'}
      text={t(isLong ? 'go_short' : 'go_long')}
      isLoading={bookLoading || place.isPending}
      disabled={!hasMarket || sideEmpty}
      onClick={click}
    />
  );
}
