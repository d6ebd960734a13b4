const WALLET_BROWSERS = /phantom|rabby|metamask|trustwallet/i;
const SMART_BANNER_HEIGHT_PX = 64;

/** An Android browser inside a wallet app: named in the agent, or with an injected wallet provider. */
export const isAndroidWalletBrowser = (userAgent: string, hasInjectedWallet: boolean) =>
  /android/i.test(userAgent) && (WALLET_BROWSERS.test(userAgent) || hasInjectedWallet);

export const smartBannerVisible = (doc: Pick<Document, 'querySelector' | 'cookie'> = document) =>
  doc.querySelector('.smartbanner') !== null && !doc.cookie.includes('smartbanner_exited=1');

/** The bar's distance from the top, in CSS: the banner's height when shown, plus the safe-area inset outside wallet browsers. */
export function navbarTop(walletBrowser: boolean, bannerVisible: boolean): string {
  if (walletBrowser) return bannerVisible ? `${SMART_BANNER_HEIGHT_PX}px` : '0px';
  return bannerVisible ? `calc(${SMART_BANNER_HEIGHT_PX}px + env(safe-area-inset-top))` : 'env(safe-area-inset-top)';
}
