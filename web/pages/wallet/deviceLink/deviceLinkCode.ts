// The one-time code: 10 characters of 62, drawn without bias (bytes 248-255 are thrown away).
export const DEVICE_LINK_ALPHABET = '0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ';
export const DEVICE_LINK_CODE_LENGTH = 10;
const LIMIT = 248; // 4 x 62

/** The character for one random byte, or null when the byte must be drawn again. */
export function codeCharacter(byte: number): string | null {
  return byte < LIMIT ? DEVICE_LINK_ALPHABET[byte % DEVICE_LINK_ALPHABET.length] : null;
}

export function generateDeviceLinkCode(random: (bytes: Uint8Array) => Uint8Array = (b) => crypto.getRandomValues(b)): string {
  let code = '';
  const one = new Uint8Array(1);
  while (code.length < DEVICE_LINK_CODE_LENGTH) {
    const c = codeCharacter(random(one)[0]);
    if (c !== null) code += c;
  }
  return code;
}
