// @vitest-environment jsdom
import { afterEach, describe, expect, it, vi } from 'vitest';
import { runUpdate } from './runUpdate';
import { installFakeBridge, removeFakeBridge } from './testBridge';
import { DesktopUpdate, INSTALL_BEFORE_DOWNLOAD } from './updaterCommands';

afterEach(removeFakeBridge);

const record = { rid: 4, currentVersion: '5.0.18', version: '5.0.19', date: null, body: null, rawJson: {} };

describe('runUpdate', () => {
  it('checks, downloads, then raises a notice whose action installs and then restarts', async () => {
    const bridge = installFakeBridge((command) =>
      command === 'plugin:updater|check' ? record : command === 'plugin:updater|download' ? 9 : null,
    );
    const raise = vi.fn();
    await runUpdate(raise);
    expect(bridge.calls.map((c) => c.command)).toEqual(['plugin:updater|check', 'plugin:updater|download']);
    expect(bridge.calls[1].args).toEqual({ onEvent: { __channel: 1 }, rid: 4 });
    expect(raise).toHaveBeenCalledTimes(1);

    await raise.mock.calls[0][0]();
    expect(bridge.calls.slice(2)).toEqual([
      { command: 'plugin:updater|install', args: { updateRid: 4, bytesRid: 9 } },
      { command: 'plugin:process|restart', args: undefined },
    ]);
  });

  it('ends quietly without an update and fails without raising when a step is refused', async () => {
    const none = installFakeBridge(() => null);
    const raise = vi.fn();
    await runUpdate(raise);
    expect(none.calls.map((c) => c.command)).toEqual(['plugin:updater|check']);

    installFakeBridge((command) => {
      if (command === 'plugin:updater|check') return record;
      throw 'The signature was created with a different key than the one provided';
    });
    await expect(runUpdate(raise)).rejects.toBe('The signature was created with a different key than the one provided');
    expect(raise).not.toHaveBeenCalled();
  });

  it('does not restart when the install fails', async () => {
    const bridge = installFakeBridge((command) => {
      if (command === 'plugin:updater|install') throw 'invalid updater binary format';
      return command === 'plugin:updater|check' ? record : 9;
    });
    const raise = vi.fn();
    await runUpdate(raise);
    await expect(raise.mock.calls[0][0]()).rejects.toBe('invalid updater binary format');
    expect(bridge.calls.map((c) => c.command)).not.toContain('plugin:process|restart');
  });
});

it('refuses to install before a download and sends nothing', async () => {
  const bridge = installFakeBridge(() => null);
  await expect(new DesktopUpdate(record).install()).rejects.toThrow(INSTALL_BEFORE_DOWNLOAD);
  expect(bridge.calls).toEqual([]);
});
