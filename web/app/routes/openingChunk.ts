// The trade screen's chunk is requested from the first modules the page evaluates when the page
// opens on a trade path, not after the whole main module has run: it is the largest piece of the
// first screen, and the gate otherwise opens before it has arrived.

/** The paths that show the trade screen once their redirects have run. */
export const opensOnTradeScreen = (pathname: string): boolean =>
  pathname === '/' || pathname === '/trade' || pathname.startsWith('/trade/');

const importTradeScreen = () => import('../../pages/trade/route/TradePage');

let early: ReturnType<typeof importTradeScreen> | null =
  typeof window !== 'undefined' && opensOnTradeScreen(window.location.pathname) ? importTradeScreen() : null;

/** The trade screen's module, from the request sent at start when there was one. */
export function importTradeScreenChunk(): ReturnType<typeof importTradeScreen> {
  const request = early ?? importTradeScreen();
  early = null;
  return request;
}
