import { Navigate, useLocation } from 'react-router';

/** "/" opens the trade page; the query (a referral code, a locale) travels along. */
export function IndexRedirect() {
  const { search, hash } = useLocation();
  return <Navigate to={{ pathname: '/trade', search, hash }} replace />;
}

/** "/trade" without a market: the trade page resolves "unknown" to the last or default market. */
export function TradeRedirect() {
  const { search, hash } = useLocation();
  return <Navigate to={{ pathname: '/trade/unknown', search, hash }} replace />;
}
