// Signer functions on the global object that record their arguments and answer like the module.
import { SIGNER_FUNCTION_NAMES } from '../runtime';

interface SignerCall {
  name: string;
  args: unknown[];
}

type Answer = Record<string, unknown>;

/**
 * An answer may be a promise, to finish signing later than calls made after it. `target` is
 * where the functions go: the page's global object, or a signer instance's own object.
 */
export function installFakeSigner(
  answers: Record<string, (args: unknown[]) => Answer | Promise<Answer>> = {},
  target: object = globalThis,
) {
  const calls: SignerCall[] = [];
  /** The hash signed for each transaction text, so a fake exchange can push the right one. */
  const hashes = new Map<string, string>();
  let count = 0;
  const g = target as Record<string, unknown>;
  for (const name of SIGNER_FUNCTION_NAMES) {
    g[name] = (...args: unknown[]) => {
      calls.push({ name, args });
      const n = ++count;
      return async () => {
        const answer = (await answers[name]?.(args)) ?? {
          txHash: `hash-${n}`,
          txInfo: JSON.stringify({ Nonce: args[args.length - 1], Sig: 'c2lnbmF0dXJl' }),
        };
        if (typeof answer.txInfo === 'string') hashes.set(answer.txInfo, String(answer.txHash));
        return answer;
      };
    };
  }
  return {
    calls,
    hashes,
    uninstall: () => SIGNER_FUNCTION_NAMES.forEach((name) => delete g[name]),
  };
}
