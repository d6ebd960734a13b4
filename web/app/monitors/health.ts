import { useQuery } from '@tanstack/react-query';
import { getErrorStatus } from '../../core/format/errorStatus';
import { memberOf } from '../../core/memberOf';
import { apiRegistry } from '../../core/init';
import { captureException } from '../../core/errorReporting';
import { useAppStore } from '../../core/store';
import { probeConnectivity } from './connectivityProbe';

export interface HealthReading {
  online: boolean;
  serverOk: boolean;
  serverStatus: number;
  clockDrift: number;
  requireCaptcha: boolean;
  /** False when the call got no answer at all (the request itself failed): nothing on the exchange went wrong. */
  answered: boolean;
}

type ReadingTag = 'first' | 'second';

export interface HealthDeps {
  status: () => Promise<{ timestamp?: number } | undefined>;
  probe: () => Promise<boolean>;
  report: (error: unknown, tags: Record<string, string>) => void;
  now: () => number;
  wait: (ms: number) => Promise<void>;
  requestCaptcha: () => void;
}

const HEALTH_RETRY_DELAY_MS = 5_000;
export const HEALTHY_REFETCH_MS = 10_000;
export const FAILING_REFETCH_MS = 1_000;

/** The HTTP status of a failed call: its response's, else its own field, else 500. */
const failureStatus = (error: unknown): number => getErrorStatus(error) ?? 500;

/** A request that never got an answer: the client's transport failure, or fetch's own rejection. */
const gotNoAnswer = (error: unknown): boolean =>
  getErrorStatus(error) === undefined && (memberOf(error, 'name') === 'FetchError' || error instanceof TypeError);

async function readHealth(deps: HealthDeps, tag: ReadingTag): Promise<HealthReading> {
  const reading: HealthReading = { online: true, serverOk: true, serverStatus: 200, clockDrift: 0, requireCaptcha: false, answered: true };
  try {
    const answer = await deps.status();
    const seconds = Number(answer?.timestamp);
    if (Number.isFinite(seconds)) reading.clockDrift = Math.round(deps.now() - seconds * 1000);
    return reading;
  } catch (error) {
    const status = failureStatus(error);
    if (status === 405) return { ...reading, requireCaptcha: true };
    deps.report(error, { error: 'health_query_error', statusCode: String(status), type: tag });
    reading.serverOk = false;
    reading.serverStatus = status;
    reading.answered = !gotNoAnswer(error);
    if (status !== 429) reading.online = await deps.probe();
    return reading;
  }
}

/** One reading, and one more after 5 s when the server failed while the device is online. */
export async function healthQuery(deps: HealthDeps): Promise<HealthReading> {
  const first = await readHealth(deps, 'first');
  if (first.requireCaptcha) deps.requestCaptcha();
  if (first.serverOk || first.serverStatus === 429 || first.serverStatus === 405 || !first.online) return first;
  await deps.wait(HEALTH_RETRY_DELAY_MS);
  return readHealth(deps, 'second');
}

/** A rate limit is an answer: only a failure that is not one means the exchange cannot be reached. */
const isExchangeUnreachable = (reading: HealthReading): boolean => !reading.serverOk && reading.serverStatus !== 429;

export const healthRefetchInterval = (last: HealthReading | undefined): number =>
  !last || last.serverOk || last.serverStatus === 429 ? HEALTHY_REFETCH_MS : FAILING_REFETCH_MS;

const liveDeps: HealthDeps = {
  status: () => apiRegistry.rootApi.status(),
  probe: probeConnectivity,
  report: (error, tags) => captureException(error, tags),
  now: () => Date.now(),
  wait: (ms) => new Promise((r) => setTimeout(r, ms)),
  requestCaptcha: () => useAppStore.setState({ showAWSWAFCaptcha: true }),
};

export function useConnectivityHealth() {
  return useQuery({
    queryKey: ['health'],
    queryFn: async () => {
      const reading = await healthQuery(liveDeps);
      // panels that wait on the exchange stop waiting, and say why
      useAppStore.setState({ exchangeUnreachable: isExchangeUnreachable(reading) });
      return reading;
    },
    networkMode: 'always',
    retry: false,
    refetchInterval: (query) => healthRefetchInterval(query.state.data),
  });
}
