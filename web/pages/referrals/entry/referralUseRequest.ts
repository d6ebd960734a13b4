// The referral-use request's proof: address, code and the client's request key joined and
// base64-encoded, one byte a character (the exchange checks the same text).
const env = import.meta.env as Record<string, string | undefined>;

/** The key every client build sends; a build setting, this default is the exchange's. */
const REFERRAL_REQUEST_KEY = env.VITE_REFERRAL_REQUEST_KEY || 'qrl-app-v1';

class ReferralCodeEncodingError extends Error {
  constructor() {
    super('The referral code holds characters that cannot be sent');
    this.name = 'ReferralCodeEncodingError';
  }
}

/** Throws before anything is sent when a character is not single-byte text. */
export function referralUseSignature(address: string, code: string, key = REFERRAL_REQUEST_KEY): string {
  const text = address + code + key;
  for (let i = 0; i < text.length; i++) if (text.charCodeAt(i) > 0xff) throw new ReferralCodeEncodingError();
  return btoa(text);
}
