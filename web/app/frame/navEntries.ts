import { frameLinks } from '../settings';

export type NavGroup = 'main' | 'tools' | 'more';
type NavAction = 'mobileApp' | 'support';

export interface NavEntry {
  group: NavGroup;
  key: string;
  textKey: string;
  /** A path or address; entries without one run their action. */
  target?: string;
  action?: NavAction;
  external?: boolean;
  hideInMobileQRLogin?: boolean;
}

/** Every entry of the desktop bar and the mobile menu, in order; addresses not configured are left out. */
export function navEntries(marketKey: string): NavEntry[] {
  const entries: (NavEntry | false)[] = [
    { group: 'main', key: 'trade', target: `/trade/${marketKey}`, textKey: 'trade' },
    { group: 'main', key: 'portfolio', target: '/portfolio', textKey: 'portfolio' },
    { group: 'main', key: 'public-pools', target: '/public-pools', textKey: 'public_pools' },
    { group: 'main', key: 'staking', target: '/staking', textKey: 'staking' },
    { group: 'tools', key: 'sub-accounts', target: '/sub-accounts', textKey: 'sub_accounts', hideInMobileQRLogin: true },
    { group: 'tools', key: 'stats', target: '/stats', textKey: 'exchange_stats' },
    { group: 'tools', key: 'buybacks', target: '/stats?tab=buybacks', textKey: 'buybacks_stats' },
    { group: 'tools', key: 'explorer', target: '/explorer', textKey: 'explorer' },
    { group: 'tools', key: 'markets', target: '/markets', textKey: 'markets' },
    { group: 'tools', key: 'funding-market-risk-parameters', target: '/funding-market-risk-parameters', textKey: 'funding_market_risk' },
    { group: 'tools', key: 'quant', target: '/quant', textKey: 'quant_page' },
    { group: 'tools', key: 'referrals', target: '/referrals', textKey: 'referrals' },
    { group: 'tools', key: 'ethereum-gateway', target: '/ethereum-gateway', textKey: 'ethereum_gateway', external: true },
    { group: 'tools', key: 'apikeys', target: '/apikeys', textKey: 'apikeys' },
    !!frameLinks.testnet && { group: 'more', key: 'testnet', target: frameLinks.testnet, textKey: 'testnet', external: true },
    { group: 'more', key: 'competitions', target: '/competitions', textKey: 'competitions' },
    { group: 'more', key: 'mobile-app', action: 'mobileApp', textKey: 'mobile_app_menu' },
    !!frameLinks.whitepaper && { group: 'more', key: 'whitepaper', target: frameLinks.whitepaper, textKey: 'whitepaper', external: true },
    { group: 'more', key: 'changelog', target: '/changelog', textKey: 'changelog' },
    { group: 'more', key: 'announcements-history', target: '/announcements', textKey: 'announcements_history' },
    { group: 'more', key: 'support', action: 'support', textKey: 'support' },
  ];
  return entries.filter((e): e is NavEntry => e !== false);
}

/** Entries shown right now: signed in through a linked mobile device hides some. */
export const visibleEntries = (entries: NavEntry[], mobileLogin: boolean) => entries.filter((e) => !(mobileLogin && e.hideInMobileQRLogin));

/** The VIP bot's `start` value: the address, "_", and the index's digits in URL-safe Base64 without padding. */
export function vipStartParameter(address: string, accountIndex: number): string {
  const encoded = btoa(String(accountIndex)).replace(/\+/g, '-').replace(/\//g, '_').replace(/=+$/, '');
  return `${address}_${encoded}`;
}
