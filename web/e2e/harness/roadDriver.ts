// One page driven the same way in two engines: Chromium over Playwright, and WebKitGTK (the engine
// the desktop host ships) as Debian's MiniBrowser under its own Xvfb, over WebDriver
// (WebKitWebDriver, driven by webdriverio). A suite written against this runs unchanged in both,
// so an engine difference fails it.
import { spawn, type ChildProcess } from 'node:child_process';
import { existsSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import type { Page } from 'playwright-core';
import { launchBrowser } from './browser';
import { EXCHANGE_PORT } from './exchange';

export interface RoadDriver {
  engine: 'chromium' | 'webkitgtk';
  goto(url: string): Promise<void>;
  click(selector: string): Promise<void>;
  /** Replaces the field's text, typing it as a user would. */
  fill(selector: string, text: string): Promise<void>;
  waitFor(selector: string, timeoutMs?: number): Promise<void>;
  waitGone(selector: string, timeoutMs?: number): Promise<void>;
  /** Whether the element shows up within the time given. */
  appears(selector: string, timeoutMs: number): Promise<boolean>;
  text(selector: string): Promise<string>;
  /** Runs a function body in the page and returns its value. */
  run<T>(body: string): Promise<T>;
  screenshot(path: string): Promise<void>;
  /** Whether the browser still answers: one that ended (WebKitGTK's can, on a loaded machine) does not. */
  alive(): Promise<boolean>;
  /** The tail of what the engine's own processes wrote to their error output, for a failure's report. */
  lastOutput(): string;
  close(): Promise<void>;
}

const MINIBROWSER = process.env.MINIBROWSER_PATH ?? '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser';
const WEBKIT_DRIVER = process.env.WEBKIT_DRIVER_PATH ?? '/usr/bin/WebKitWebDriver';

/** Throws naming what is missing: a suite without its engine fails instead of skipping. */
function requireWebKit(): void {
  const missing = [MINIBROWSER, WEBKIT_DRIVER, '/usr/bin/Xvfb'].filter((p) => !existsSync(p));
  if (missing.length) throw new Error(`the WebKitGTK suite cannot run, missing: ${missing.join(', ')} (scripts/bootstrap installs them)`);
}

const SIZE = { width: 1440, height: 900 };

export async function chromiumRoad(): Promise<RoadDriver> {
  const browser = await launchBrowser();
  const page: Page = await (await browser.newContext({ viewport: SIZE })).newPage();
  return {
    engine: 'chromium',
    goto: async (url) => void (await page.goto(url)),
    click: (s) => page.locator(s).first().click(),
    fill: (s, text) => page.locator(s).first().fill(text),
    waitFor: (s, timeout = 20_000) => page.locator(s).first().waitFor({ timeout }),
    waitGone: (s, timeout = 20_000) => page.locator(s).first().waitFor({ state: 'detached', timeout }),
    appears: (s, timeout) =>
      page
        .locator(s)
        .first()
        .waitFor({ timeout })
        .then(
          () => true,
          () => false,
        ),
    text: (s) => page.locator(s).first().innerText(),
    run: (body) => page.evaluate(body),
    screenshot: async (path) => void (await page.screenshot({ path })),
    alive: async () => browser.isConnected() && !page.isClosed(),
    lastOutput: () => '',
    close: () => browser.close(),
  };
}

const OUTPUT_KEPT = 8_192;

/**
 * Starts a process whose error output is read as it comes (a pipe nobody reads blocks its writer
 * once full), keeping its tail for `lastOutput`.
 */
function startProcess(command: string, args: string[], env: NodeJS.ProcessEnv = process.env): ChildProcess & { lastOutput(): string } {
  const child = spawn(command, args, { env, stdio: ['ignore', 'ignore', 'pipe'] });
  let tail = '';
  child.stderr?.on('data', (chunk: Buffer) => {
    tail = (tail + chunk.toString()).slice(-OUTPUT_KEPT);
  });
  return Object.assign(child, { lastOutput: () => tail });
}

function stopProcess(child: ChildProcess): Promise<void> {
  return new Promise((ok) => {
    if (child.exitCode !== null || child.signalCode) return ok();
    child.once('exit', () => ok());
    child.kill('SIGTERM');
  });
}

async function until<T>(what: string, timeoutMs: number, probe: () => Promise<T | undefined>): Promise<T> {
  const end = Date.now() + timeoutMs;
  for (;;) {
    const value = await probe().catch(() => undefined);
    if (value !== undefined) return value;
    if (Date.now() > end) throw new Error(`${what} did not happen within ${timeoutMs} ms`);
    await new Promise((r) => setTimeout(r, 200));
  }
}

export async function webkitRoad(): Promise<RoadDriver> {
  requireWebKit();
  const { remote } = await import('webdriverio');
  // Xvfb picks a free display and writes its number to the file given.
  const displayFile = join(tmpdir(), `quorlin-xvfb-${process.pid}-${EXCHANGE_PORT}`);
  rmSync(displayFile, { force: true });
  const xvfb = spawn(
    'sh',
    ['-c', `exec Xvfb -displayfd 3 -screen 0 ${SIZE.width}x${SIZE.height + 100}x24 -nolisten tcp 3>"${displayFile}"`],
    { stdio: 'ignore' },
  );
  const processes: ChildProcess[] = [xvfb];
  try {
    const display = await until('Xvfb start', 10_000, async () => readFileSync(displayFile, 'utf8').trim() || undefined);
    // The driver's port sits in this worker's range, beside its exchange.
    const port = EXCHANGE_PORT + 5;
    const driver = startProcess(WEBKIT_DRIVER, [`--port=${port}`], { ...process.env, DISPLAY: `:${display}` });
    processes.push(driver);
    await until('WebKitWebDriver start', 10_000, async () => ((await fetch(`http://127.0.0.1:${port}/status`)).ok ? true : undefined));
    const browser = await remote({
      hostname: '127.0.0.1',
      port,
      logLevel: 'error',
      capabilities: { 'webkitgtk:browserOptions': { binary: MINIBROWSER, args: ['--automation'] } } as WebdriverIO.Capabilities,
    });
    await browser.setWindowSize(SIZE.width, SIZE.height).catch(() => {});
    const el = (s: string) => browser.$(s);
    return {
      engine: 'webkitgtk',
      goto: (url) => browser.url(url).then(() => {}),
      click: async (s) => {
        await el(s).waitForClickable({ timeout: 20_000 });
        await el(s).click();
      },
      // As a user does it: focus, select what is there, type over it key by key (WebDriver's clear
      // sets the value behind React's back). Keys sent in one burst, faster than any hand types,
      // lose characters in WebKitGTK's price and size fields; 40 ms apart is a quick typist.
      fill: async (s, text) => {
        // The element itself: the chainable promise does not cross into the page.
        const field = await el(s).getElement();
        await field.waitForDisplayed({ timeout: 20_000 });
        await field.click();
        await browser.execute((f: HTMLInputElement) => f.select(), field as unknown as HTMLInputElement);
        for (const key of text) {
          await browser.keys(key);
          await browser.pause(40);
        }
      },
      waitFor: async (s, timeout = 20_000) => void (await el(s).waitForExist({ timeout })),
      waitGone: async (s, timeout = 20_000) => void (await el(s).waitForExist({ timeout, reverse: true })),
      appears: (s, timeout) =>
        el(s)
          .waitForExist({ timeout })
          .then(
            () => true,
            () => false,
          ),
      text: async (s) => el(s).getText(),
      run: <T>(body: string) => browser.execute(`return (${body})`) as Promise<T>,
      screenshot: (path) => browser.saveScreenshot(path).then(() => {}),
      alive: () =>
        browser.getUrl().then(
          () => true,
          () => false,
        ),
      lastOutput: () => driver.lastOutput(),
      close: async () => {
        await browser.deleteSession().catch(() => {});
        for (const p of processes.reverse()) await stopProcess(p);
        rmSync(displayFile, { force: true });
      },
    };
  } catch (error) {
    for (const p of processes.reverse()) await stopProcess(p);
    throw error;
  }
}
