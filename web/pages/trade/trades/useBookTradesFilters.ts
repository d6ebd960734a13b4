import { useMemo, useState } from 'react';
import { getBaseSymbol, getQuoteSymbol } from '../../../core/format/marketSymbols';
import { useAppStore } from '../../../core/store';
import { selectCurrentMarket } from '../../../core/selectors/marketSelectors';
import type { BookSide } from '../orderBook/bookGeometry';
import type { SizeOption } from '../orderBook/OrderBookControls';

/** A panel's own filters; they start over whenever the panel mounts again. */
export function useBookTradesFilters() {
  const market = useAppStore(selectCurrentMarket);
  const [isAmountInBase, setIsAmountInBase] = useState(true);
  const [selectedOBSide, setSelectedOBSide] = useState<BookSide>('all');
  const [selectedTradesSide, setSelectedTradesSide] = useState<BookSide>('all');
  const [isLiquidationSelected, setIsLiquidationSelected] = useState(false);
  const sizeOptions = useMemo<SizeOption[]>(
    () =>
      market
        ? [
            { key: getBaseSymbol(market), isBase: true },
            { key: getQuoteSymbol(market), isBase: false },
          ]
        : [],
    [market],
  );
  return {
    isAmountInBase,
    setIsAmountInBase,
    selectedOBSide,
    setSelectedOBSide,
    selectedTradesSide,
    setSelectedTradesSide,
    isLiquidationSelected,
    setIsLiquidationSelected,
    sizeOptions,
  };
}
