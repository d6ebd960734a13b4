// Market symbols in routes: a spot market's "ETH/USDC" travels as "ETH_USDC".

/** The route form of a symbol: its first "/" written as "_". */
export const toRouteSymbol = (symbol: string): string => symbol.replace('/', '_');
/** The market form of a route symbol: its first "_" back to "/". */
export const fromRouteSymbol = (routeSymbol: string): string => routeSymbol.replace('_', '/');
