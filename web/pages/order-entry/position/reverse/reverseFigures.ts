// The figures of a reverse: twice the position on the other side, walked through the book.
import { sumSizes, walkOrderBook } from '../../../../trading/orderBook/walk';
import type { BookLevel } from '../../../../trading/orderBook/types';

export interface ReverseFigures {
  orderSize: string;
  estPrice: number;
  estSlippage: number;
  tooMuchSlippage: boolean;
  notEnoughLiquidity: boolean;
}

export function reverseFigures(
  position: { position: number },
  market: { size_decimals: number; price_decimals: number },
  levels: readonly BookLevel[] | null,
  maxSlippage: number,
): ReverseFigures {
  const orderSize = (2 * position.position).toFixed(market.size_decimals);
  const side = levels ?? [];
  const estPrice = side.length ? walkOrderBook(market, orderSize, side).estPrice : 0;
  const best = side[0]?.price ?? 0;
  const estSlippage = estPrice && best ? (Math.abs(estPrice - best) / best) * 100 : 0;
  return {
    orderSize,
    estPrice,
    estSlippage,
    tooMuchSlippage: estSlippage > maxSlippage,
    notEnoughLiquidity: levels !== null && sumSizes(side) < Number(orderSize),
  };
}
