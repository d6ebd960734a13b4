// Build settings of the wallet features. Every one is optional; a feature whose setting is
// missing says so instead of waiting on a service that is not there.
type Env = Record<string, string | undefined>;
const env = (): Env => import.meta.env ?? {};

const text = (name: string): string => (env()[name] ?? '').trim();

export const walletSettings = {
  /** WalletConnect relay project id; without it the WalletConnect connector is left out. */
  walletConnectProjectId: () => text('VITE_WALLETCONNECT_PROJECT_ID'),
  /** The wallet-proof service: base address and client id. */
  proofServiceUrl: () => text('VITE_WALLET_PROOF_URL'),
  proofClientId: () => text('VITE_WALLET_PROOF_CLIENT_ID'),
  /** The product's web application origin (device links made for other devices). */
  webAppOrigin: () => text('VITE_WEB_APP_ORIGIN').replace(/\/+$/, ''),
  androidStoreUrl: () => text('VITE_MOBILE_APP_ANDROID_URL'),
  iosStoreUrl: () => text('VITE_MOBILE_APP_IOS_URL'),
  isDevnet: () => env().VITE_DEVNET === '1',
  devnetWalletKey: () => text('VITE_DEVNET_WALLET_KEY'),
  devnetWalletChainId: () => text('VITE_DEVNET_WALLET_CHAIN_ID'),
  devnetWalletRpc: () => text('VITE_DEVNET_WALLET_RPC'),
};
