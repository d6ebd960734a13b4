// The release as a user gets it (`make release-e2e`: the release build with an exchange origin
// nothing answers), started in a network namespace of its own so that its fixed port 1430 is free
// whatever else runs on this machine. A small server there stands for the internet, which the
// connectivity probe reaches. Chromium, in the same namespace, opens the host's page: the page
// says the exchange cannot be reached, with no toast over it, shows "-" for what it cannot know,
// stops its placeholders, and the host's file server answers a REST path with 404. A release
// built without its settings stops, naming them.
import { spawn, spawnSync, type ChildProcess } from 'node:child_process';
import { chmodSync, existsSync, mkdirSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { afterAll, beforeAll, describe, expect, test } from 'vitest';
import type { Browser, Page } from 'playwright-core';
import { launchBrowser } from './harness/browser';

const ROOT = resolve(__dirname, '../..');
const HOST = join(ROOT, 'build/release/shell/quorlin');
const SHOTS = resolve(__dirname, '../test-results');
// The stand-in for the internet that the release-e2e build's connectivity probe asks.
const PROBE_PORT = 8443;

let namespace: ChildProcess;
let host: ChildProcess;
let probe: ChildProcess;
let browser: Browser;
let page: Page;
let scratch: string;

const inNamespace = (command: string[]) => ['nsenter', '-t', String(namespace.pid), '-n', ...command];

function untilTrue(what: string, check: () => boolean, timeoutMs: number): Promise<void> {
  const deadline = Date.now() + timeoutMs;
  return new Promise((ok, fail) => {
    const tick = () => {
      if (check()) return ok();
      if (Date.now() > deadline) return fail(new Error(`${what} did not happen in ${timeoutMs} ms`));
      setTimeout(tick, 200);
    };
    tick();
  });
}

const answers = (url: string) => {
  const [command, ...args] = inNamespace(['curl', '-s', '-o', '/dev/null', '-w', '%{http_code}', url]);
  return spawnSync(command, args, { encoding: 'utf8' }).stdout === '200';
};

beforeAll(async () => {
  if (!existsSync(HOST)) throw new Error(`the release host is not built: ${HOST} (make release-e2e)`);
  mkdirSync(SHOTS, { recursive: true });
  scratch = mkdtempSync(join(tmpdir(), 'quorlin-release-'));
  namespace = spawn('unshare', ['-n', 'sh', '-c', 'ip link set lo up && exec sleep infinity'], { stdio: 'ignore' });
  await untilTrue(
    'the namespace loopback',
    () =>
      spawnSync('nsenter', ['-t', String(namespace.pid), '-n', 'ip', '-o', 'link', 'show', 'up'], { encoding: 'utf8' }).stdout.includes(
        'lo',
      ),
    10_000,
  );
  const [probeCommand, ...probeArgs] = inNamespace([
    process.execPath,
    '-e',
    `require('http').createServer((q, s) => s.end()).listen(${PROBE_PORT}, '127.0.0.1')`,
  ]);
  probe = spawn(probeCommand, probeArgs, { stdio: 'ignore' });
  const [hostCommand, ...hostArgs] = inNamespace(['xvfb-run', '-a', '-s', '-screen 0 1600x1000x24', HOST]);
  // A group of its own: xvfb-run, stopped alone, leaves its display server and the host running.
  host = spawn(hostCommand, hostArgs, {
    detached: true,
    stdio: 'ignore',
    env: { ...process.env, HOME: scratch, XDG_DATA_HOME: scratch, XDG_CACHE_HOME: scratch, XDG_CONFIG_HOME: scratch },
  });
  await untilTrue('the release host answering on localhost:1430', () => answers('http://localhost:1430/'), 30_000);
  await untilTrue('the probe server', () => answers(`http://127.0.0.1:${PROBE_PORT}/`), 10_000);

  // Chromium in the namespace: playwright talks to it over a pipe, which nsenter passes on.
  const chromium = join(scratch, 'chromium');
  writeFileSync(chromium, `#!/bin/sh\nexec nsenter -t ${namespace.pid} -n ${process.env.CHROMIUM_PATH ?? '/usr/bin/chromium'} "$@"\n`);
  chmodSync(chromium, 0o755);
  const before = process.env.CHROMIUM_PATH;
  process.env.CHROMIUM_PATH = chromium;
  browser = await launchBrowser();
  if (before === undefined) delete process.env.CHROMIUM_PATH;
  else process.env.CHROMIUM_PATH = before;
  page = await (await browser.newContext()).newPage();
}, 90_000);

afterAll(async () => {
  await browser?.close();
  if (host?.pid && host.exitCode === null) {
    try {
      process.kill(-host.pid, 'SIGTERM');
    } catch {
      // Already gone.
    }
  }
  for (const child of [probe, namespace]) child?.kill('SIGTERM');
  if (scratch) rmSync(scratch, { recursive: true, force: true });
});

async function openPage(path: string, width: number, height: number) {
  await page.setViewportSize({ width, height });
  await page.goto(`http://localhost:1430${path}`);
}

/** Once the page has given up on the exchange: nothing on the exchange went wrong, so no toast covers the panels. */
async function expectNoToast() {
  await page.waitForTimeout(1_500);
  expect(await page.locator('[data-sonner-toast]').allInnerTexts()).toEqual([]);
}

describe('the release with no exchange reachable', () => {
  test('the file server answers a REST path with 404, and a route with the page', async () => {
    await page.goto('http://localhost:1430/trade/ETH');
    const statuses = await page.evaluate(async () => {
      const status = async (path: string) => (await fetch(path)).status;
      return [await status('/api/v1/orderBookDetails?filter=all'), await status('/api/v1/status'), await status('/markets')];
    });
    expect(statuses).toEqual([404, 404, 200]);
  });

  test.each([
    ['desktop', 1440, 900],
    ['phone', 390, 844],
  ])(
    'on the %s trade page every panel that waits on the exchange says it cannot be reached',
    async (size, width, height) => {
      await openPage('/trade/ETH', width, height);
      // the first failed reading is followed by a second one 5 s later before the panels give up waiting
      await expect.poll(() => page.getByTestId('exchange-unreachable').count(), { timeout: 30_000 }).toBeGreaterThan(0);
      await expectNoToast();
      await expect.poll(() => page.locator('.qt-shimmer, .q-skeleton').count(), { timeout: 5_000 }).toBe(0);
      const text = await page.locator('body').innerText();
      expect(text).toContain('The exchange cannot be reached');
      expect(text).not.toMatch(/Taker 0%|Maker 0%|\$0\.00/);
      if (size === 'desktop') expect(await page.getByTestId('price-impact').innerText()).toMatch(/Fees\s+-/);
      if (size === 'desktop') await expect.poll(() => page.getByTestId('server-status').innerText()).toMatch(/offline/i);
      await page.screenshot({ path: join(SHOTS, `release-no-exchange-${size}.png`) });
    },
    90_000,
  );

  test('the markets page shows no placeholder that waits for ever', async () => {
    await openPage('/markets', 1440, 900);
    await expect.poll(() => page.getByTestId('top-gainers-value').innerText(), { timeout: 30_000 }).toBe('-');
    await expect.poll(() => page.locator('.qt-shimmer, .q-skeleton').count(), { timeout: 5_000 }).toBe(0);
    await expectNoToast();
    await page.screenshot({ path: join(SHOTS, 'release-no-exchange-markets.png') });
  }, 60_000);

  test('a release without its settings stops at build time, naming each', () => {
    const env = Object.fromEntries(Object.entries(process.env).filter(([name]) => !name.startsWith('VITE_')));
    const build = spawnSync('npx', ['vite', 'build', '--mode', 'production', '--outDir', join(scratch, 'dist')], {
      cwd: resolve(__dirname, '..'),
      env: { ...env, VITE_STREAM_URL: 'ws://exchange.example/stream' },
      encoding: 'utf8',
    });
    expect(build.status).not.toBe(0);
    expect(build.stderr).toContain('VITE_EXCHANGE_ORIGIN is not set');
    expect(build.stderr).toContain('VITE_STREAM_URL must be a wss:// address');
    expect(existsSync(join(scratch, 'dist'))).toBe(false);
  }, 60_000);
});
