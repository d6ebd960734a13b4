// The seed and public key travel sealed: AES-GCM under a key stretched by PBKDF2 from the
// code and the token's time, salted with the registration body's hash.
const PBKDF2_ITERATIONS = 600_000;
const IV_BYTES = 12;

const utf8 = (text: string) => Uint8Array.from(new TextEncoder().encode(text));
const hex = (bytes: Uint8Array) => Array.from(bytes, (b) => b.toString(16).padStart(2, '0')).join('');

function toBase64(bytes: Uint8Array): string {
  let binary = '';
  for (const b of bytes) binary += String.fromCharCode(b);
  return btoa(binary);
}
const fromBase64 = (text: string) => Uint8Array.from(atob(text), (c) => c.charCodeAt(0));

/** SHA-256 (hex) of the body followed by 16 random hex characters. */
export async function makeDeviceLinkSalt(body: string): Promise<string> {
  const nonce = hex(crypto.getRandomValues(new Uint8Array(8)));
  return hex(new Uint8Array(await crypto.subtle.digest('SHA-256', utf8(body + nonce))));
}

async function deriveKey(code: string, unixSeconds: number, salt: string): Promise<CryptoKey> {
  const material = await crypto.subtle.importKey('raw', utf8(code + String(unixSeconds)), 'PBKDF2', false, ['deriveKey']);
  return crypto.subtle.deriveKey(
    { name: 'PBKDF2', hash: 'SHA-256', salt: utf8(salt), iterations: PBKDF2_ITERATIONS },
    material,
    { name: 'AES-GCM', length: 256 },
    false,
    ['encrypt', 'decrypt'],
  );
}

export async function sealDeviceLinkSecret(plaintext: string, code: string, unixSeconds: number, salt: string): Promise<string> {
  const key = await deriveKey(code, unixSeconds, salt);
  const iv = crypto.getRandomValues(new Uint8Array(IV_BYTES));
  const sealed = new Uint8Array(await crypto.subtle.encrypt({ name: 'AES-GCM', iv }, key, utf8(plaintext)));
  const out = new Uint8Array(IV_BYTES + sealed.length);
  out.set(iv);
  out.set(sealed, IV_BYTES);
  return toBase64(out);
}

/** Fails (the tag check) for a wrong code, time or salt. */
export async function openDeviceLinkSecret(sealed: string, code: string, unixSeconds: number, salt: string): Promise<string> {
  const bytes = fromBase64(sealed);
  const key = await deriveKey(code, unixSeconds, salt);
  const plain = await crypto.subtle.decrypt({ name: 'AES-GCM', iv: bytes.subarray(0, IV_BYTES) }, key, bytes.subarray(IV_BYTES));
  return new TextDecoder().decode(plain);
}
