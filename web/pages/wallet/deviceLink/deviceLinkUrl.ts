// Where a device link points, and how a page finds the token in its own address.
import { walletSettings } from '../settings';

/** The desktop shell serves the page from this loopback origin, which no phone can open. */
const DESKTOP_SHELL_ORIGIN = 'http://localhost:1430';
export const WEB_ORIGIN_MISSING = 'The web application origin is not configured, so no device link can be made here';

const pageOrigin = () => (typeof window === 'undefined' ? '' : window.location.origin);

/**
 * The origin a link is made for: the product's web application for the mobile app and inside
 * the desktop shell, else this page's own origin.
 */
export function deviceLinkOrigin(forMobileApp: boolean, origin = pageOrigin(), webAppOrigin = walletSettings.webAppOrigin()): string {
  if (forMobileApp || origin === DESKTOP_SHELL_ORIGIN) {
    if (!webAppOrigin) throw new Error(WEB_ORIGIN_MISSING);
    return webAppOrigin;
  }
  return origin;
}

/**
 * Links read by this client carry the token in the fragment, which never reaches a server,
 * history sync or analytics. Links for the mobile app keep the query: the app reads them.
 */
export function buildDeviceLink(origin: string, routeSymbol: string, token: string, forMobileApp: boolean): string {
  const base = `${origin}/trade/${routeSymbol.replace('/', '_')}/`;
  return forMobileApp ? `${base}?d=${encodeURIComponent(token)}` : `${base}#d=${encodeURIComponent(token)}`;
}

/** The token of a link opened on this page: the fragment first, then the query of older links. */
export function readDeviceLinkToken(location: { hash: string; search: string }): string | null {
  const fromHash = new URLSearchParams(location.hash.replace(/^#/, '')).get('d');
  return fromHash || new URLSearchParams(location.search).get('d') || null;
}

/** The Android intent that opens a link in the mobile app. */
export function androidIntentLink(link: string, webAppOrigin: string): string {
  let rest = link.startsWith(webAppOrigin) ? link.slice(webAppOrigin.length) : link.replace(/^[a-z]+:\/\/[^/]*/i, '');
  rest = rest.replace(/^\//, '');
  return `intent://${rest || 'open'}#Intent;scheme=zkquorlin;package=com.zkquorlin.app;end;`;
}

const WALLET_BROWSERS = /phantom|rabby|metamask|trustwallet/i;

export function isAndroidWalletBrowser(userAgent: string, hasInjectedProvider: boolean): boolean {
  if (!/android/i.test(userAgent)) return false;
  return WALLET_BROWSERS.test(userAgent) || hasInjectedProvider;
}
