import { existsSync } from 'node:fs';
import { basename, join } from 'node:path';
import { findSignerWasm } from '../../bench/orderPage.mjs';
import { BINARY } from './exchange';
import { E2E_DIST } from './staticServer';

export interface Needs {
  /** The e2e front end build the static server serves. */
  dist?: boolean;
  /** The signer module, for suites that bundle a page of their own. */
  wasm?: boolean;
  /** The local exchange binary. */
  exchange?: boolean;
}

/** Throws, naming each missing build: a browser suite without its builds fails instead of skipping. */
export function requireBuilt(needs: Needs): void {
  const missing: string[] = [];
  if (needs.dist && !existsSync(join(E2E_DIST, 'index.html')))
    missing.push(`the e2e front end in ${E2E_DIST} (scripts/build-web e2e ${basename(E2E_DIST)})`);
  if (needs.wasm && !findSignerWasm()) missing.push('signer.wasm (build/wasm/signer/signer.wasm, or QUORLIN_SIGNER_WASM)');
  if (needs.exchange && !existsSync(BINARY)) missing.push(`the local exchange binary ${BINARY} (or E2E_EXCHANGE_BIN)`);
  if (missing.length) throw new Error(`browser suite cannot run, not built: ${missing.join('; ')}`);
}
