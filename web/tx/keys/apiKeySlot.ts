// Which API key slot this page signs with, and which slots of an account are taken.
import { ApiKeySlot, PlatformType } from '../../trading/orderModel/accountEnums';
import { readApiKeyIndex } from '../../core/storage/accessors';
import { useAppStore } from '../../core/store';

export const MIN_USER_API_KEY_INDEX = 4;
export const MAX_USER_API_KEY_INDEX = 254;
/** Largest slot a key can be registered at; the signer refuses 255 for signing. */
const MAX_API_KEY_INDEX = 254;
const MOBILE_VIEWPORT_QUERY = 'screen and (max-width: 845px)';

// Evaluated once, when the page loads.
const loadedInMobileViewport: boolean =
  typeof window !== 'undefined' && typeof window.matchMedia === 'function' ? window.matchMedia(MOBILE_VIEWPORT_QUERY).matches : false;

/** A stored slot counts only when it is a whole number the exchange can hold (0 to 254). */
function storedSlot(): number | undefined {
  const stored = readApiKeyIndex();
  if (!stored.found) return undefined;
  const slot = stored.value;
  return Number.isInteger(slot) && slot >= 0 && slot <= MAX_API_KEY_INDEX ? slot : undefined;
}

export function getSigningApiKeyIndex(isMobileViewport: boolean = loadedInMobileViewport): number {
  const stored = storedSlot();
  if (stored !== undefined) return stored;
  if (useAppStore.getState().preferences?.mobileLoginL1Address) return ApiKeySlot.QR;
  if (isMobileViewport) return ApiKeySlot.MOBILE_BROWSER;
  return ApiKeySlot.DESKTOP;
}

export function platformOfApiKeyIndex(slot: number): PlatformType {
  return slot === ApiKeySlot.QR || slot === ApiKeySlot.MOBILE_BROWSER ? PlatformType.PlatformMobileBrowser : PlatformType.PlatformWeb;
}

const EMPTY_PUBLIC_KEY = /^0x?0+$/;

/** A slot is taken unless its public key is the empty placeholder: "0", an optional "x", then zeros. */
export function isApiKeySlotUsed(key: { public_key?: string | null } | null | undefined): boolean {
  const pk = key?.public_key ?? '';
  return !EMPTY_PUBLIC_KEY.test(pk);
}

/** The lowest free user slot (4 to 254), or null when all are taken. */
export function findFreeApiKeySlot(
  keys: readonly { api_key_index: number; public_key?: string | null }[] | null | undefined,
): number | null {
  const taken = new Set((keys ?? []).filter(isApiKeySlotUsed).map((k) => k.api_key_index));
  for (let slot = MIN_USER_API_KEY_INDEX; slot <= MAX_USER_API_KEY_INDEX; slot++) if (!taken.has(slot)) return slot;
  return null;
}
