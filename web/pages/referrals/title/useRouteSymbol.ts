import { useParams } from 'react-router';
import { fromRouteSymbol } from '../../../trading/presentation';

/** The route's market symbol as the exchange names it: a spot route's "ETH_USDC" reads "ETH/USDC". */
export function useRouteSymbol(): string {
  const { symbol = '' } = useParams();
  return fromRouteSymbol(symbol);
}
