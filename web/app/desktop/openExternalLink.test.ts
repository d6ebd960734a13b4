// @vitest-environment jsdom
import { afterEach, describe, expect, it, vi } from 'vitest';
import { setRouteNavigator } from '../routes/routeNavigator';
import { desktopSettings } from './desktopSettings';
import { openExternalLink, toWebAppUrl } from './openExternalLink';
import { installFakeBridge, removeFakeBridge } from './testBridge';

const captureException = vi.hoisted(() => vi.fn());
vi.mock('../../core/errorReporting', () => ({ captureException }));

afterEach(() => {
  removeFakeBridge();
  vi.restoreAllMocks();
  captureException.mockReset();
});

describe('openExternalLink', () => {
  it('opens a new tab without opener or referrer on the website, on the current origin for paths', () => {
    const open = vi.spyOn(window, 'open').mockReturnValue(null);
    openExternalLink('https://etherscan.io/tx/0xab', false);
    openExternalLink('/explorer/blocks/7', false);
    expect(open.mock.calls).toEqual([
      ['https://etherscan.io/tx/0xab', '_blank', 'noopener,noreferrer'],
      ['/explorer/blocks/7', '_blank', 'noopener,noreferrer'],
    ]);
  });

  it('hands addresses to the host in the shell, root-relative ones on the web edition', async () => {
    vi.spyOn(desktopSettings, 'webAppOrigin').mockReturnValue('https://app.quorlin.example');
    const open = vi.spyOn(window, 'open');
    const bridge = installFakeBridge(() => null);
    openExternalLink('https://etherscan.io/tx/0xab', true);
    openExternalLink('/explorer/blocks/7', true);
    await vi.waitFor(() =>
      expect(bridge.calls).toEqual([
        { command: 'plugin:shell|open', args: { path: 'https://etherscan.io/tx/0xab' } },
        { command: 'plugin:shell|open', args: { path: 'https://app.quorlin.example/explorer/blocks/7' } },
      ]),
    );
    expect(open).not.toHaveBeenCalled();
  });

  it('in the shell without a web edition to send them to, the explorer routes open in the window', async () => {
    vi.spyOn(desktopSettings, 'webAppOrigin').mockReturnValue('');
    const routes: string[] = [];
    setRouteNavigator((path) => routes.push(path));
    const bridge = installFakeBridge(() => null);
    // The block pill's, the wallet menu's and a recent trade's.
    for (const path of ['/explorer/blocks/7', '/explorer/accounts/5', '/explorer/logs/0xab']) openExternalLink(path, true);
    openExternalLink('https://etherscan.io/tx/0xab', true);
    await vi.waitFor(() =>
      expect(bridge.calls).toEqual([{ command: 'plugin:shell|open', args: { path: 'https://etherscan.io/tx/0xab' } }]),
    );
    expect(routes).toEqual(['/explorer/blocks/7', '/explorer/accounts/5', '/explorer/logs/0xab']);
    setRouteNavigator(null);
  });

  it('reports a refused address and shows nothing', async () => {
    installFakeBridge(() => Promise.reject('Command plugin:shell|open not allowed by ACL'));
    expect(() => openExternalLink('tel:123', true)).not.toThrow();
    await vi.waitFor(() => expect(captureException).toHaveBeenCalledWith('Command plugin:shell|open not allowed by ACL'));
  });
});

describe('toWebAppUrl', () => {
  it.each([
    ['/explorer/logs/0xab', 'https://app.example/explorer/logs/0xab'],
    ['https://x.com/intent', 'https://x.com/intent'],
    ['explorer/relative', 'explorer/relative'],
    ['', ''],
  ])('%s -> %s', (address, expected) => {
    expect(toWebAppUrl(address, 'https://app.example')).toBe(expected);
  });
});
