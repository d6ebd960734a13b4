// Signer functions on the global object that record their arguments and answer like the module.
import { SIGNER_FUNCTION_NAMES } from '../runtime';

export interface SignerCall {
  name: string;
  args: unknown[];
}

export function installFakeSigner(answers: Record<string, (args: unknown[]) => Record<string, unknown>> = {}) {
  const calls: SignerCall[] = [];
  let count = 0;
  const g = globalThis as Record<string, unknown>;
  for (const name of SIGNER_FUNCTION_NAMES) {
    g[name] = (...args: unknown[]) => {
      calls.push({ name, args });
      const n = ++count;
      return async () =>
        answers[name]?.(args) ?? { txHash: `hash-${n}`, txInfo: JSON.stringify({ Nonce: args[args.length - 1], Sig: 'c2lnbmF0dXJl' }) };
    };
  }
  return {
    calls,
    uninstall: () => SIGNER_FUNCTION_NAMES.forEach((name) => delete g[name]),
  };
}
