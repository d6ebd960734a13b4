// @vitest-environment jsdom
import { afterEach, describe, expect, test, vi } from 'vitest';
import { detectEnvironment, getReferralCode, getStreamEncoding } from './environment';

function at(url: string) {
  vi.stubGlobal('location', new URL(url));
  Object.defineProperty(window, 'location', { value: new URL(url), configurable: true });
}
afterEach(() => {
  vi.unstubAllGlobals();
  localStorage.clear();
});

describe('environment detection', () => {
  test.each([
    ['https://beta.quorlin.example/', 'mainnet'],
    ['https://app.mainnet.example/', 'mainnet'],
    ['https://staging-testnet.example/', 'testnet'],
    ['https://staging.example/', 'staging'],
    ['http://localhost:1430/', 'local'],
    ['https://quorlin.example/', 'mainnet'],
  ])('%s is %s', (url, label) => {
    at(url);
    expect(detectEnvironment()).toBe(label);
  });

  test.each([
    ['http://localhost:1430/?encoding=MSGPACK', 'msgpack'],
    ['https://quorlin.example/?encoding=json', 'json'],
    ['http://localhost:1430/?encoding=xml', 'json'],
    ['http://localhost.example/', 'msgpack'],
    ['https://quorlin.example/', 'msgpack'],
  ])('stream encoding of %s is %s', (url, encoding) => {
    at(url);
    expect(getStreamEncoding()).toBe(encoding);
  });

  test('a referral code in the address is kept for later pages', () => {
    at('https://quorlin.example/?referral=ABC');
    expect(getReferralCode()).toBe('ABC');
    at('https://quorlin.example/trade/ETH');
    expect(getReferralCode()).toBe('ABC');
  });

  test.each(['<script>', 'ABC DEF', 'ÄBC', 'A'.repeat(15), ''])('a referral parameter "%s" is not kept', (bad) => {
    at('https://quorlin.example/?referral=KEPT1');
    getReferralCode();
    at(`https://quorlin.example/?referral=${encodeURIComponent(bad)}`);
    expect(getReferralCode()).toBe('KEPT1');
  });
});
