// Page-level environment rules; every one reads the page's own URL.
import { readCustomServer, readReferralCode, writeReferralCode } from './storage/accessors';

export { isImpersonating } from './storage/accessors';

export type NetworkLabel = 'mainnet' | 'testnet' | 'staging' | 'local';
export type StreamEncoding = 'json' | 'msgpack';

const hostname = () => (typeof window === 'undefined' ? '' : window.location.hostname);

export function detectEnvironment(): NetworkLabel {
  if (typeof window === 'undefined') return 'local';
  const host = hostname();
  if (host.includes('mainnet') || host.includes('beta')) return 'mainnet';
  if (host.includes('testnet')) return 'testnet';
  if (host.includes('staging')) return 'staging';
  if (host.includes('localhost')) return 'local';
  return 'mainnet';
}

/** The network of this front end is always mainnet, whatever the host's label. */
export const isMainnet = (): boolean => true;

/** @public */
export const isLocalHost = (): boolean => hostname().includes('localhost');

export function getStreamEncoding(): StreamEncoding {
  if (typeof window !== 'undefined') {
    const asked = new URLSearchParams(window.location.search).get('encoding')?.toLowerCase();
    if (asked === 'json' || asked === 'msgpack') return asked;
  }
  return hostname() === 'localhost' ? 'json' : 'msgpack';
}

export const getCustomServer = (): string | null => readCustomServer();

/** A code kept from a page address is letters and digits only, at most 14 of them. */
const isKeepableReferralCode = (code: string): boolean => /^[A-Za-z0-9]{1,14}$/.test(code);

/** The page address's referral code, kept until used; anything else in the parameter is not kept. */
export function getReferralCode(): string | null {
  if (typeof window !== 'undefined') {
    const code = new URLSearchParams(window.location.search).get('referral');
    if (code !== null && isKeepableReferralCode(code)) {
      writeReferralCode(code);
      return code;
    }
  }
  return readReferralCode();
}

/** @public */
export const isFirefox: boolean = typeof navigator !== 'undefined' && navigator.userAgent.toLowerCase().includes('firefox');
