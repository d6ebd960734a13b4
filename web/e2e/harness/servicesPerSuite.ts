// Set-up of every browser suite: its own devnet services on the worker's port, as `make run` starts
// them beside the exchange, so the e2e build's hosted texts, firewall challenge and price services
// answer (web/.env.e2e points at them).
import { afterAll, beforeAll } from 'vitest';
import type { ListeningProcess } from './listeningProcess';
import { startServices } from './services';

let running: ListeningProcess | undefined;
beforeAll(async () => {
  running = await startServices();
});
afterAll(async () => {
  await running?.stop();
});
