// A signer of its own for making and registering an API key: another instance of the module,
// so the key never becomes the client the page signs its orders with while it registers.
import { runSignerOn, type RunSigner } from './signerCall';
import { startDetachedSigner } from './signerModule';

/** Runs `work` with a fresh instance; the instance, and every key it held, goes with it. */
export async function withDetachedSigner<T>(work: (run: RunSigner) => Promise<T>): Promise<T> {
  const functions = {};
  await startDetachedSigner(functions);
  return work((name, ...args) => runSignerOn(functions, name, ...args));
}
