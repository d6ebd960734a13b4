// The decisions of a contract deposit that do not need a chain: which route, and whether the
// token allowance must grow first.

export const ROUTE_PERPS = 0;
export const ROUTE_SPOT = 1;
export const NATIVE_SYMBOL = 'ETH';

/** Without a route, USDC goes to perpetuals and every other asset (ETH too) to spot. */
export function depositRoute(symbol: string, routeType?: number): number {
  if (routeType !== undefined) return routeType;
  return symbol === 'USDC' ? ROUTE_PERPS : ROUTE_SPOT;
}

/**
 * The approval a deposit sends first: none for the native coin or when the allowance already
 * covers the amount, else exactly the amount (never an unlimited allowance).
 */
export function approvalFor(symbol: string, allowance: bigint, amount: bigint): bigint | null {
  if (symbol === NATIVE_SYMBOL) return null;
  return amount > allowance ? amount : null;
}
