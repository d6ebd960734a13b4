// The calling convention of the module's functions: each returns a deferred call whose
// promise yields a plain object, with `error` when the module refused or failed.
import type { DeferredCall, SignerFunctionName, SignerResult } from '../runtime';
import { reportError } from '../report/safeReport';
import { loadSignerModule, waitForSigner } from './signerModule';

export type { SignerResult };

export function callSigner(pending: DeferredCall): Promise<SignerResult> {
  return pending();
}

/** Throws the module's own text, after reporting it. */
export function checkSignerResult<T extends SignerResult>(result: T): T {
  if (result && typeof result === 'object' && 'error' in result) {
    const text = String(result.error);
    const error = new Error(text);
    reportError(error, { error: text });
    throw error;
  }
  return result;
}

function signerFunction(name: SignerFunctionName): (...args: unknown[]) => DeferredCall {
  const fn = (globalThis as Record<string, unknown>)[name];
  if (typeof fn !== 'function') throw new Error(`signer function ${name} is not available`);
  return fn as (...args: unknown[]) => DeferredCall;
}

/** Loads the module if needed, calls one of its functions and checks the result. */
export async function runSigner<T extends SignerResult = SignerResult>(
  name: SignerFunctionName,
  ...args: unknown[]
): Promise<T> {
  await loadSignerModule();
  await waitForSigner();
  return checkSignerResult((await callSigner(signerFunction(name)(...args))) as T);
}

/** A signed transaction as the module returns it. */
export interface SignedTx extends SignerResult {
  txHash: string;
  txInfo: string;
}
