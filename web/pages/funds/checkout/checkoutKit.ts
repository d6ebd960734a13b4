// The outside checkout kit this build carries. Devnet builds with a kit key load the devnet kit
// (devnet/checkout), which talks to the checkout's local stand-in; every other build has none, so
// a checkout cannot start and deposits fall back to the classic dialog.
import { appSettings } from '../../../app/settings';
import type { DevnetCheckoutKit, KitDeposit } from '../../../../devnet/checkout/index';

export type CheckoutKit = DevnetCheckoutKit;
/** One of the kit's recent deposits, as the kit reports it. */
export type CheckoutDeposit = KitDeposit;

const env = (import.meta.env ?? {}) as Record<string, string | undefined>;

let loading: Promise<CheckoutKit | null> | null = null;

export function loadCheckoutKit(): Promise<CheckoutKit | null> {
  const serviceUrl = env.VITE_CHECKOUT_SERVICE_URL?.trim().replace(/\/+$/, '');
  if (import.meta.env.VITE_DEVNET !== '1' || !appSettings.checkoutKitKey || !serviceUrl) return Promise.resolve(null);
  loading ??= import('../../../../devnet/checkout/index').then(({ createDevnetCheckoutKit }) => createDevnetCheckoutKit({ serviceUrl }));
  return loading;
}
