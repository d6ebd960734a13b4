// @vitest-environment jsdom
// The slot this page signs with, and which user slots of an account are free.
import { beforeEach, describe, expect, it } from 'vitest';
import { useAppStore } from '../../core/store';
import { findFreeApiKeySlot, getSigningApiKeyIndex, isApiKeySlotUsed, platformOfApiKeyIndex } from './apiKeySlot';

const setMobileLogin = (address: string) =>
  useAppStore.setState((s) => ({ preferences: { ...s.preferences, mobileLoginL1Address: address } }));

beforeEach(() => {
  localStorage.clear();
  setMobileLogin('');
});

describe('getSigningApiKeyIndex', () => {
  it.each([
    // stored "apiKeyIndex", narrow screen, device-link session, slot
    [null, false, false, 0],
    [null, true, false, 2],
    [null, true, true, 1],
    ['7', true, true, 7],
    ['0', true, false, 0],
    ['254', false, false, 254],
    ['255', false, false, 0],
    ['-1', true, false, 2],
    ['4.5', false, false, 0],
    ['abc', true, false, 2],
    ['"7"', false, false, 0],
  ])('stored %s, narrow %s, device link %s -> %i', (stored, narrow, deviceLink, slot) => {
    if (stored !== null) localStorage.setItem('apiKeyIndex', stored);
    if (deviceLink) setMobileLogin('0xabc');
    expect(getSigningApiKeyIndex(narrow)).toBe(slot);
  });

  it.each([
    [0, 0],
    [1, 2],
    [2, 2],
    [3, 0],
    [7, 0],
  ])('slot %i signs as platform %i', (slot, platform) => {
    expect(platformOfApiKeyIndex(slot)).toBe(platform);
  });
});

describe('key slots', () => {
  it.each([
    ['0x' + '0'.repeat(80), false],
    ['00', false],
    ['0x0', false],
    ['0', true],
    ['0x', true],
    ['', true],
    ['0x00a0', true],
  ])('public key %s counts as used: %s', (pk, used) => {
    expect(isApiKeySlotUsed({ public_key: pk })).toBe(used);
  });

  it('finds the lowest free user slot, never 255', () => {
    const key = (i: number, pk = 'ab') => ({ api_key_index: i, public_key: pk });
    expect(findFreeApiKeySlot([key(0), key(4), key(5), key(6, '0x0000'), key(7)])).toBe(6);
    expect(findFreeApiKeySlot(undefined)).toBe(4);
    const all = Array.from({ length: 251 }, (_, i) => key(i + 4));
    expect(findFreeApiKeySlot(all)).toBeNull();
  });
});
