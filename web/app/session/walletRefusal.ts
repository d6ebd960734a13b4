// A wallet's refusal to sign: EIP-1193 code 4001, or a message that says so.
const REFUSAL_CODES = new Set([4001]);

export function isWalletRefusal(error: unknown): boolean {
  for (let e = error as { code?: unknown; message?: unknown; cause?: unknown } | undefined, depth = 0; e && depth < 5; e = e.cause as typeof e, depth++) {
    if (typeof e.code === 'number' && REFUSAL_CODES.has(e.code)) return true;
    if (typeof e.message === 'string' && /user rejected|user denied/i.test(e.message)) return true;
  }
  return false;
}
