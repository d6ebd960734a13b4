import { existsSync } from 'node:fs';
import { resolve } from 'node:path';
import { startListening } from './listeningProcess';

// The e2e build of the front end talks to BUILT_EXCHANGE_PORT (web/.env.e2e). Each test worker
// gets its own pair of ports so suites can run side by side; the static server rewrites the
// built address to this worker's port (E2E_PORT_BASE moves the whole range).
export const BUILT_EXCHANGE_PORT = 18790;
const worker = Number(process.env.VITEST_POOL_ID ?? '1');
export const EXCHANGE_PORT = Number(process.env.E2E_PORT_BASE ?? BUILT_EXCHANGE_PORT) + 10 * (worker - 1);
export const CONTROL_PORT = EXCHANGE_PORT + 1;
/** The local chain's port in the e2e build, and this worker's (web/e2e/harness/localChain.ts). */
export const BUILT_CHAIN_PORT = BUILT_EXCHANGE_PORT + 8;
export const CHAIN_PORT = EXCHANGE_PORT + 8;
/** The other local chains' offsets from the exchange's port (web/.env.e2e): Base, Arbitrum, Avalanche. */
export const OTHER_CHAIN_OFFSETS = { 8453: 9, 42161: 7, 43114: 6 } as const;
export const BINARY = process.env.E2E_EXCHANGE_BIN ?? resolve(__dirname, '../../../build/devnet/exchange/quorlin-devnet-exchange');

export interface TestExchange {
  origin: string;
  control: string;
  stop(): Promise<void>;
}

export function exchangeAvailable(): boolean {
  return existsSync(BINARY);
}

/** Starts a fresh local exchange for one suite and waits until it listens. */
export async function startExchange(seed = 1, extraArgs: string[] = []): Promise<TestExchange> {
  const exchange = await startListening(
    BINARY,
    ['--port', String(EXCHANGE_PORT), '--control-port', String(CONTROL_PORT), '--seed', String(seed), ...extraArgs],
    'local exchange',
    15_000,
  );
  return {
    origin: `http://127.0.0.1:${EXCHANGE_PORT}`,
    control: `http://127.0.0.1:${CONTROL_PORT}`,
    stop: exchange.stop,
  };
}
