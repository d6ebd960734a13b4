// The calling convention of the module's functions: each returns a deferred call whose
// promise yields a plain object, with `error` when the module refused or failed.
import type { DeferredCall, SignerFunctionName, SignerResult } from '../runtime';
import { reportError } from '../report/safeReport';
import { loadSignerModule, waitForSigner } from './signerModule';

export type { SignerResult };

function callSigner(pending: DeferredCall): Promise<SignerResult> {
  return pending();
}

/** Throws the module's own text, after reporting it. */
function checkSignerResult<T extends SignerResult>(result: T): T {
  if (result && typeof result === 'object' && 'error' in result) {
    const text = String(result.error);
    const error = new Error(text);
    reportError(error, { error: text });
    throw error;
  }
  return result;
}

/** Calls one function of a signer and checks its result: the page's, or one of its own. */
export type RunSigner = <T extends SignerResult = SignerResult>(name: SignerFunctionName, ...args: unknown[]) => Promise<T>;

function signerFunction(name: SignerFunctionName, functions: object): (...args: unknown[]) => DeferredCall {
  const fn = (functions as Record<string, unknown>)[name];
  if (typeof fn !== 'function') throw new Error(`signer function ${name} is not available`);
  return fn as (...args: unknown[]) => DeferredCall;
}

/** The call through the functions a module instance published on `functions`. */
export async function runSignerOn<T extends SignerResult = SignerResult>(
  functions: object,
  name: SignerFunctionName,
  ...args: unknown[]
): Promise<T> {
  return checkSignerResult((await callSigner(signerFunction(name, functions)(...args))) as T);
}

/** The page's signer: loads the module if needed, calls one of its functions and checks the result. */
export async function runSigner<T extends SignerResult = SignerResult>(name: SignerFunctionName, ...args: unknown[]): Promise<T> {
  await loadSignerModule();
  await waitForSigner();
  return runSignerOn<T>(globalThis, name, ...args);
}

/** A signed transaction as the module returns it. */
export interface SignedTx extends SignerResult {
  txHash: string;
  txInfo: string;
}
