/// <reference types="vite/client" />

// Build settings; every one is optional and a missing one switches its feature off.
interface ImportMetaEnv {
  readonly VITE_EXCHANGE_ORIGIN?: string;
  readonly VITE_STREAM_URL?: string;
  readonly VITE_SENTRY_DSN?: string;
  readonly VITE_SENTRY_PROJECT_KEY?: string;
  readonly VITE_SENTRY_PROJECT_ID?: string;
  readonly VITE_DEVNET?: string;
  readonly VITE_ASSET_HOST?: string;
  readonly VITE_COINGECKO_ORIGIN?: string;
  readonly VITE_COINPAPRIKA_ORIGIN?: string;
  readonly VITE_SENTRY_HOST?: string;
  readonly VITE_APP_BASE_URL?: string;
  readonly VITE_REFERRAL_REQUEST_KEY?: string;
  readonly VITE_WEB_APP_ORIGIN?: string;
  readonly VITE_RPC_URLS?: string;
  readonly VITE_WALLETCONNECT_PROJECT_ID?: string;
  readonly VITE_WALLET_PROOF_URL?: string;
  readonly VITE_WALLET_PROOF_CLIENT_ID?: string;
  readonly VITE_MOBILE_APP_ANDROID_URL?: string;
  readonly VITE_MOBILE_APP_IOS_URL?: string;
  readonly VITE_DEVNET_WALLET_KEY?: string;
  readonly VITE_DEVNET_WALLET_CHAIN_ID?: string;
  readonly VITE_DEVNET_WALLET_RPC?: string;
  readonly VITE_LINK_ORACLE_EXPLORER?: string;
  readonly VITE_ANALYTICS_BLOCKED_IDS?: string;
  readonly VITE_CONNECTIVITY_PROBE_URLS?: string;
  readonly VITE_STATUS_PAGE_URL?: string;
  readonly VITE_TESTNET_URL?: string;
  readonly VITE_WHITEPAPER_URL?: string;
  readonly VITE_EXCHANGE_POOL_OPERATOR_ADDRESS?: string;
  readonly VITE_VIP_ALLOW_LIST?: string;
  readonly VITE_TRANSLATIONS_URL?: string;
  readonly VITE_TERMS_URL?: string;
  readonly VITE_CAPTCHA_SCRIPT_URL?: string;
  readonly VITE_APP_STORE_URL?: string;
  readonly VITE_PLAY_STORE_URL?: string;
  readonly VITE_MIXPANEL_TOKEN?: string;
  readonly VITE_MIXPANEL_API_HOST?: string;
  readonly VITE_CHECKOUT_KIT_KEY?: string;
  readonly VITE_CHECKOUT_SERVICE_URL?: string;
  readonly VITE_CHECKOUT_AZTEC_ADDRESS?: string;
  readonly VITE_CHECKOUT_QRN_ADDRESS?: string;
}
interface ImportMeta {
  readonly env: ImportMetaEnv;
}
