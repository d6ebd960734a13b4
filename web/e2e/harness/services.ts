// The devnet web services (devnet/services) of this worker: hosted texts, the firewall challenge,
// the two price services and the error-report and analytics sinks, two ports above the worker's exchange. Every suite gets a fresh process
// (servicesPerSuite.ts); suites script it and read its record through `services`.
import { resolve } from 'node:path';
import { BUILT_EXCHANGE_PORT, CHAIN_PORT, EXCHANGE_PORT } from './exchange';
import { startListening, type ListeningProcess } from './listeningProcess';

/** The services' port in the e2e build (web/.env.e2e), and this worker's. */
export const BUILT_SERVICES_PORT = BUILT_EXCHANGE_PORT + 2;
export const SERVICES_PORT = EXCHANGE_PORT + 2;
export const SERVICES_ORIGIN = `http://127.0.0.1:${SERVICES_PORT}`;
const MAIN = resolve(__dirname, '../../../devnet/services/main.mjs');

/** This worker's services, fresh: nothing switched, nothing received. */
export async function startServices(): Promise<ListeningProcess> {
  // The checkout pays through this worker's exchange and chain, whenever a suite runs them.
  const peers = ['--exchange', `http://127.0.0.1:${EXCHANGE_PORT}`, '--l1-rpc', `http://127.0.0.1:${CHAIN_PORT}`];
  return startListening(
    process.execPath,
    [MAIN, '--port', String(SERVICES_PORT), ...peers],
    `the devnet services on port ${SERVICES_PORT}`,
    10_000,
  );
}

async function control<T>(path: string, body?: unknown): Promise<T> {
  const init = body === undefined ? {} : { method: 'POST', headers: { 'content-type': 'application/json' }, body: JSON.stringify(body) };
  const response = await fetch(`${SERVICES_ORIGIN}/control${path}`, init);
  if (!response.ok) throw new Error(`services ${path}: ${response.status} ${await response.text()}`);
  return (await response.json()) as T;
}

export interface TextsRecord {
  changed: Record<string, Record<string, Record<string, string>>>;
  received: { language: string; namespace: string; at: number }[];
}
export interface FirewallRecord {
  open: number;
  issued: { token: string; at: number }[];
  refused: number;
}
export interface PriceServiceRecord {
  received: { id: string; query?: Record<string, string>; at: number }[];
}

/** Commands and records of this worker's services. */
export const services = {
  /** Run-time switches, each in English in its own namespace; null restores the written text. */
  switches: (values: Record<string, string | null>) => control<TextsRecord>('/translations/switches', values),
  texts: (namespace: string, texts: Record<string, string | null>, language = 'en') =>
    control<TextsRecord>('/translations/texts', { language, namespace, texts }),
  translations: () => control<TextsRecord>('/translations'),
  firewall: () => control<FirewallRecord>('/firewall'),
  priceService: (name: 'coingecko' | 'coinpaprika') => control<PriceServiceRecord>(`/${name}`),
  /** What a sink kept: the error reports (`sentry`) or the analytics records (`mixpanel`), as received. */
  sink: <T>(name: 'sentry' | 'mixpanel') => control<T>(`/${name}`),
  reset: () => control<unknown>('/reset', {}),
};
