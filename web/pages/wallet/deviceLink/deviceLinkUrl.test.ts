import { describe, expect, it } from 'vitest';
import {
  androidIntentLink,
  buildDeviceLink,
  deviceLinkOrigin,
  isAndroidWalletBrowser,
  readDeviceLinkToken,
  WEB_ORIGIN_MISSING,
} from './deviceLinkUrl';

describe('device-link addresses', () => {
  it('puts the token in the fragment for this client and in the query for the mobile app', () => {
    expect(buildDeviceLink('https://w.example', 'ETH/USDC', 'a.b.c', false)).toBe('https://w.example/trade/ETH_USDC/#d=a.b.c');
    expect(buildDeviceLink('https://w.example', 'ETH', 'a.b.c', true)).toBe('https://w.example/trade/ETH/?d=a.b.c');
  });

  it('reads the token from the fragment, or from the query of links in the older form', () => {
    expect(readDeviceLinkToken({ hash: '#d=a.b.c', search: '' })).toBe('a.b.c');
    expect(readDeviceLinkToken({ hash: '', search: '?x=1&d=a.b.c' })).toBe('a.b.c');
    expect(readDeviceLinkToken({ hash: '#other', search: '' })).toBeNull();
  });

  it('uses the web application origin in the desktop shell and for the app, and says so when it is not set', () => {
    expect(deviceLinkOrigin(false, 'https://app.example', '')).toBe('https://app.example');
    expect(deviceLinkOrigin(false, 'http://localhost:1430', 'https://w.example')).toBe('https://w.example');
    expect(deviceLinkOrigin(true, 'https://app.example', 'https://w.example')).toBe('https://w.example');
    expect(() => deviceLinkOrigin(false, 'http://localhost:1430', '')).toThrow(WEB_ORIGIN_MISSING);
  });

  it('builds the Android intent from the link without the web origin', () => {
    const tail = '#Intent;scheme=zkquorlin;package=com.zkquorlin.app;end;';
    expect(androidIntentLink('https://w.example/trade/ETH/?d=T', 'https://w.example')).toBe(`intent://trade/ETH/?d=T${tail}`);
    expect(androidIntentLink('https://w.example', 'https://w.example')).toBe(`intent://open${tail}`);
    expect(androidIntentLink('https://w.example/', 'https://w.example')).toBe(`intent://open${tail}`);
  });

  it.each([
    ['Mozilla/5.0 (Linux; Android 14) MetaMaskMobile', false, true],
    ['Mozilla/5.0 (Linux; Android 14) Chrome', true, true],
    ['Mozilla/5.0 (Linux; Android 14) Chrome', false, false],
    ['Mozilla/5.0 (iPhone) Phantom', true, false],
  ])('wallet browser %s (injected %s) -> %s', (ua, injected, expected) => {
    expect(isAndroidWalletBrowser(ua, injected)).toBe(expected);
  });
});
