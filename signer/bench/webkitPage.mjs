// A page in WebKitGTK (the desktop host's web view, whose engine is JavaScriptCore), driven
// over WebDriver: Debian's WebKitWebDriver starting its MiniBrowser, under Xvfb when no
// display is set. `evaluate` runs an async function's source in the page, as the Chromium
// figures' page.evaluate does.
import { spawn } from 'node:child_process';
import { existsSync, readFileSync, mkdtempSync, rmSync } from 'node:fs';
import { createServer } from 'node:net';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

const DRIVER = '/usr/bin/WebKitWebDriver';
const BROWSER = '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser';

export const webkitAvailable = () => existsSync(DRIVER) && existsSync(BROWSER);

const freePort = () =>
  new Promise((resolve) => {
    const probe = createServer().listen(0, '127.0.0.1', () => {
      const { port } = probe.address();
      probe.close(() => resolve(port));
    });
  });

async function startDisplay(work) {
  const file = join(work, 'display');
  const xvfb = spawn('sh', ['-c', `exec Xvfb -displayfd 3 -screen 0 1440x900x24 -nolisten tcp 3>"${file}"`], { stdio: 'ignore' });
  for (let i = 0; i < 200; i++) {
    const text = existsSync(file) ? readFileSync(file, 'utf8').trim() : '';
    if (text) return { display: `:${text}`, stop: () => xvfb.kill() };
    await new Promise((r) => setTimeout(r, 50));
  }
  xvfb.kill();
  throw new Error('Xvfb did not start');
}

export async function openWebKitPage(url) {
  const work = mkdtempSync(join(tmpdir(), 'webkit-page-'));
  const display = process.env.DISPLAY ? undefined : await startDisplay(work);
  const port = await freePort();
  const driver = spawn(DRIVER, [`--port=${port}`], {
    stdio: 'ignore',
    env: { ...process.env, ...(display ? { DISPLAY: display.display } : {}), XDG_DATA_HOME: work, XDG_CACHE_HOME: work },
  });
  const call = async (method, path, body) => {
    for (let attempt = 0; ; attempt++) {
      try {
        const r = await fetch(`http://127.0.0.1:${port}${path}`, {
          method,
          headers: { 'content-type': 'application/json' },
          body: body && JSON.stringify(body),
        });
        const { value } = await r.json();
        if (value?.error) throw new Error(`WebDriver ${path}: ${value.error}: ${value.message}`);
        return value;
      } catch (e) {
        // The driver takes a moment to listen.
        if (attempt > 100 || e.message.startsWith('WebDriver')) throw e;
        await new Promise((r) => setTimeout(r, 50));
      }
    }
  };
  const close = async () => {
    driver.kill();
    display?.stop();
    rmSync(work, { recursive: true, force: true });
  };
  try {
    const { sessionId } = await call('POST', '/session', {
      capabilities: { alwaysMatch: { 'webkitgtk:browserOptions': { binary: BROWSER, args: ['--automation'] } } },
    });
    const session = `/session/${sessionId}`;
    await call('POST', `${session}/timeouts`, { script: 600_000 });
    await call('POST', `${session}/url`, { url });
    return {
      /** Runs `source`, an async function's text, with `arg`; resolves with its result. */
      evaluate: (source, arg) =>
        call('POST', `${session}/execute/async`, {
          script: `const done = arguments[1]; (${source})(arguments[0]).then(done, (e) => done({ error: String(e) }));`,
          args: [arg ?? null],
        }),
      close: async () => {
        await call('DELETE', session).catch(() => {});
        await close();
      },
    };
  } catch (e) {
    await close();
    throw e;
  }
}
