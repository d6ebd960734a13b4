const COOKIE_PREFIX = 'aws-waf-token=';

/** The web application firewall's token from the page's cookie text, if it holds one. */
export function readFirewallToken(cookieText: string): string | undefined {
  if (!cookieText.includes(COOKIE_PREFIX)) return undefined;
  const entry = cookieText.split('; ').find((part) => part.startsWith(COOKIE_PREFIX));
  return entry?.slice(COOKIE_PREFIX.length);
}

export const readPageCookies = (): string => (typeof document === 'undefined' ? '' : document.cookie);
