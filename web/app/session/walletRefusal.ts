// A wallet's refusal to sign: EIP-1193 code 4001, or a message that says so.
import { memberOf } from '../../core/memberOf';

const REFUSAL_CODES = new Set([4001]);

export function isWalletRefusal(error: unknown): boolean {
  for (let e = error, depth = 0; e && depth < 5; e = memberOf(e, 'cause'), depth++) {
    const code = memberOf(e, 'code');
    const message = memberOf(e, 'message');
    if (typeof code === 'number' && REFUSAL_CODES.has(code)) return true;
    if (typeof message === 'string' && /user rejected|user denied/i.test(message)) return true;
  }
  return false;
}
