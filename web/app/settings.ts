/**
 * Deployment settings of the frame, read from build settings. Every one is optional:
 * a missing address hides the link or switches the feature off.
 */
import { PRODUCT_LINKS } from '../core/constants/productLinks';
import { BASE_PATH } from '../api/runtime/configuration';

const env = (import.meta.env ?? {}) as Record<string, string | undefined>;
const read = (name: string): string | undefined => {
  const value = env[name]?.trim();
  return value ? value : undefined;
};

export const appSettings = {
  /** Hosted translation documents: a URL template with {{lng}} and {{ns}}. */
  translationsUrl: read('VITE_TRANSLATIONS_URL'),
  assetHost: read('VITE_ASSET_HOST'),
  docsUrl: PRODUCT_LINKS.documentation || undefined,
  termsUrl: read('VITE_TERMS_URL'),
  discordUrl: PRODUCT_LINKS.community || undefined,
  twitterUrl: PRODUCT_LINKS.x || undefined,
  telegramUrl: PRODUCT_LINKS.messagingChannel || undefined,
  captchaScriptUrl: read('VITE_CAPTCHA_SCRIPT_URL') ?? '',
  appStoreUrl: read('VITE_APP_STORE_URL'),
  playStoreUrl: read('VITE_PLAY_STORE_URL'),
  isDevnet: read('VITE_DEVNET') === '1',
  /** JSON map of chain id -> RPC endpoint list, e.g. {"1":["https://..."]}; the wallet and the gateway console read it. */
  rpcUrls: read('VITE_RPC_URLS') ?? '',
  /** The outside checkout kit's publishable key; without one the classic deposit dialog serves every deposit. */
  checkoutKitKey: read('VITE_CHECKOUT_KIT_KEY'),
  /** The bridge service (intent addresses, bridge records); without a setting, the exchange itself. */
  bridgeServiceOrigin: read('VITE_BRIDGE_SERVICE_ORIGIN')?.replace(/\/+$/, ''),
};

/** Addresses of the page frame; each missing one hides its link. */
export const frameLinks = {
  statusPage: read('VITE_STATUS_PAGE_URL'),
  testnet: read('VITE_TESTNET_URL'),
  whitepaper: read('VITE_WHITEPAPER_URL'),
  supportBot: PRODUCT_LINKS.premiumSupportBot || undefined,
};

/** Pools run by the exchange and the VIP allow-list; both empty unless the deployment sets them. */
export const poolDeploymentSettings = {
  exchangePoolOperatorAddress: read('VITE_EXCHANGE_POOL_OPERATOR_ADDRESS') ?? '',
  vipAllowList: (read('VITE_VIP_ALLOW_LIST') ?? '')
    .split(',')
    .map((s) => s.trim().toLowerCase())
    .filter(Boolean),
};

/**
 * The statistics service the statistics page reads directly (execution cost and partner figures);
 * without a setting, the exchange itself. Partners are "key:Name:account index" entries, comma-separated.
 */
export const statsSettings = {
  serviceOrigin: (read('VITE_STATS_SERVICE_ORIGIN') ?? BASE_PATH).replace(/\/+$/, ''),
  partners: (read('VITE_PARTNERS') ?? 'alpha:Alpha Terminal:100,beta:Beta Wallet:101,gamma:Gamma Bot:102,delta:Delta Desk:103')
    .split(',')
    .map((entry) => entry.split(':'))
    .filter((parts) => parts.length === 3)
    .map(([key, name, accountIndex]) => ({ key, name, accountIndex })),
};
