import { FAILING_REFETCH_MS, HEALTHY_REFETCH_MS, healthQuery, healthRefetchInterval, type HealthDeps } from './health';
import { probeConnectivity } from './connectivityProbe';

const refusal = (status: number) => Object.assign(new Error('refused'), { response: { status } });

function deps(answers: Array<{ timestamp?: number } | undefined | Error>, online = true) {
  const calls = { status: 0, probe: 0, waits: [] as number[], reports: [] as Record<string, string>[], captcha: 0 };
  const d: HealthDeps = {
    status: async () => {
      const next = answers[Math.min(calls.status++, answers.length - 1)];
      if (next instanceof Error) throw next;
      return next;
    },
    probe: async () => {
      calls.probe++;
      return online;
    },
    report: (_e, tags) => calls.reports.push(tags),
    now: () => 1_000_000,
    wait: async (ms) => void calls.waits.push(ms),
    requestCaptcha: () => void calls.captcha++,
  };
  return { d, calls };
}

describe('health query', () => {
  test('a good answer gives the clock drift and no retry', async () => {
    const { d, calls } = deps([{ timestamp: 940 }]);
    expect(await healthQuery(d)).toEqual({
      online: true,
      serverOk: true,
      serverStatus: 200,
      clockDrift: 60_000,
      requireCaptcha: false,
      answered: true,
    });
    expect(calls).toMatchObject({ status: 1, probe: 0, waits: [] });
  });

  test('a 500 while online waits 5 s and takes a second reading, then polls every second', async () => {
    const { d, calls } = deps([refusal(500), refusal(500)]);
    const reading = await healthQuery(d);
    expect(reading).toMatchObject({ serverOk: false, serverStatus: 500, online: true });
    expect(calls.waits).toEqual([5000]);
    expect(calls.reports.map((r) => r.type)).toEqual(['first', 'second']);
    expect(calls.reports[0]).toEqual({ error: 'health_query_error', statusCode: '500', type: 'first' });
    expect(healthRefetchInterval(reading)).toBe(FAILING_REFETCH_MS);
  });

  test('the second reading replaces the first when the server recovered', async () => {
    const { d } = deps([refusal(502), { timestamp: 1000 }]);
    expect(await healthQuery(d)).toMatchObject({ serverOk: true, serverStatus: 200 });
  });

  test('a 429 skips the probe and the retry and keeps the 10 s pace', async () => {
    const { d, calls } = deps([refusal(429)]);
    const reading = await healthQuery(d);
    expect(reading).toMatchObject({ serverOk: false, serverStatus: 429, online: true });
    expect(calls).toMatchObject({ probe: 0, waits: [] });
    expect(healthRefetchInterval(reading)).toBe(HEALTHY_REFETCH_MS);
  });

  test('a 405 asks for the challenge, counts as a healthy server and is not reported', async () => {
    const { d, calls } = deps([refusal(405)]);
    expect(await healthQuery(d)).toMatchObject({ serverOk: true, requireCaptcha: true, serverStatus: 200 });
    expect(calls).toMatchObject({ captcha: 1, probe: 0, reports: [] });
  });

  test.each([
    ['the client wraps the failed request', Object.assign(new Error('request failed'), { name: 'FetchError' }), false],
    ['fetch rejects', new TypeError('Failed to fetch'), false],
    ['the exchange answers 503', refusal(503), true],
    ['an answer that cannot be read', new SyntaxError('Unexpected token'), true],
  ])('%s: the reading says whether the exchange answered at all', async (_n, failure, answered) => {
    const { d } = deps([failure, failure]);
    expect(await healthQuery(d)).toMatchObject({ serverOk: false, answered });
  });

  test('offline per the probe: no retry; a failure without status counts as 500', async () => {
    const { d, calls } = deps([new TypeError('network')], false);
    expect(await healthQuery(d)).toMatchObject({ online: false, serverOk: false, serverStatus: 500 });
    expect(calls).toMatchObject({ probe: 1, waits: [] });
  });
});

describe('connectivity probe', () => {
  const never = () => new Promise<Response>(() => {});
  test.each([
    ['one answers while the other hangs', [async () => new Response(null), never], true],
    ['both fail', [async () => Promise.reject(new TypeError('x')), async () => Promise.reject(new TypeError('y'))], false],
    ['one fails, one answers', [async () => Promise.reject(new TypeError('x')), async () => new Response(null)], true],
  ] as const)('%s', async (_n, answers, online) => {
    let i = 0;
    const request = ((_url: string, init: RequestInit) => {
      expect(init).toMatchObject({ method: 'HEAD', mode: 'no-cors', cache: 'no-store' });
      return answers[i++]();
    }) as unknown as typeof fetch;
    expect(await probeConnectivity(['https://a/', 'https://b/'], request)).toBe(online);
  });
});
