// The wallet-login kit this build carries. Devnet builds with a kit environment id load the devnet
// kit (devnet/login), which talks to the login service's local stand-in; every other build has
// none, so the plain wallet layer serves alone.
import type { DevnetLoginKit, EmbeddedUser, Eip1193Provider } from '../../../devnet/login/index';

export type LoginKit = DevnetLoginKit;
export type { EmbeddedUser };

/** The key of the kit's e-mail wallet, and the id of its connector in wagmi. */
export const EMBEDDED_WALLET_KEY = 'emailwallet';

const env = (import.meta.env ?? {}) as Record<string, string | undefined>;

export const loginKitSettings = {
  environmentId: () => env.VITE_LOGIN_KIT_ENVIRONMENT_ID?.trim() ?? '',
  serviceUrl: () => env.VITE_LOGIN_SERVICE_URL?.trim().replace(/\/+$/, '') ?? '',
};

/** Whether this build has a kit at all (a kit that then fails to load falls back after 5 s). */
export const hasLoginKit = (): boolean =>
  import.meta.env.VITE_DEVNET === '1' && Boolean(loginKitSettings.environmentId() && loginKitSettings.serviceUrl());

/** Whether the page comes back from the kit's own sign-in page (a phone signs in by redirect). */
export const returningFromKitSignIn = (): boolean =>
  hasLoginKit() && typeof location !== 'undefined' && new URLSearchParams(location.hash.slice(1)).has('dlk_code');

let loading: Promise<LoginKit | null> | null = null;

export function loadLoginKit(): Promise<LoginKit | null> {
  if (!hasLoginKit()) return Promise.resolve(null);
  // Loaded means the tab's e-mail session is back too, so a reconnect sees the wallet it left.
  loading ??= import('../../../devnet/login/index').then(async ({ createDevnetLoginKit }) => {
    const kit = createDevnetLoginKit({ serviceUrl: loginKitSettings.serviceUrl() });
    await kit.restore();
    return kit;
  });
  return loading;
}

/**
 * The kit's embedded wallet as wagmi's bridge sees it: requests wait for the kit to load, so the
 * connector can be part of the configuration from the first render.
 */
export const embeddedWalletProvider: Eip1193Provider = {
  async request(args) {
    const kit = await loadLoginKit();
    if (!kit) throw Object.assign(new Error('No wallet-login kit in this build'), { code: 4900 });
    return kit.provider.request(args);
  },
  on(event, listener) {
    void loadLoginKit().then((kit) => kit?.provider.on(event, listener));
  },
  removeListener(event, listener) {
    void loadLoginKit().then((kit) => kit?.provider.removeListener(event, listener));
  },
};
