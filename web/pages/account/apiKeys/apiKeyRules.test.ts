import { describe, expect, it } from 'vitest';
import { canGenerate, isMakerOnly, makerOnlyRateLimited, nextMakerOnlyList, nextSlotText, slotLabel, targetSlot } from './apiKeyRules';

describe('slot field', () => {
  it.each([
    ['300', '254'],
    ['2', '2'],
    ['', ''],
    ['007', '7'],
    ['4.5', null],
    ['a', null],
  ])('%s gives %s', (raw, expected) => expect(nextSlotText(raw)).toBe(expected));

  it('refuses a device slot and an empty field, takes a refresh slot as fixed', () => {
    expect(canGenerate(targetSlot(null, '2'))).toBe(false);
    expect(canGenerate(targetSlot(null, ''))).toBe(false);
    expect(canGenerate(targetSlot(null, '4'))).toBe(true);
    expect(targetSlot(9, '300')).toBe(9);
  });

  it('labels the device slots', () => {
    const t = (k: string) => k.toUpperCase();
    expect(slotLabel(0, t)).toBe('0 (DESKTOP)');
    expect(slotLabel(3, t)).toBe('3 (MOBILE_APP)');
    expect(slotLabel(4, t)).toBe('4');
  });
});

describe('maker-only rules', () => {
  const now = 1_766_000_000_000;
  const key = (slot: number, minutesAgo: number) => ({ api_key_index: slot, transaction_time: (now - minutesAgo * 60_000) * 1000 });

  it('holds the limit at 59 minutes and lifts it at 60, counting only maker-only keys', () => {
    expect(makerOnlyRateLimited([key(5, 59)], [5], now)).toBe(true);
    expect(makerOnlyRateLimited([key(5, 60)], [5], now)).toBe(false);
    expect(makerOnlyRateLimited([key(5, 90), key(6, 1)], [5], now)).toBe(false);
    expect(makerOnlyRateLimited([key(5, 90), key(6, 1)], [5, 6], now)).toBe(true);
    expect(makerOnlyRateLimited([], [], now)).toBe(false);
  });

  it('adds and removes a slot in order, and sends nothing without a change or premium', () => {
    expect(nextMakerOnlyList([12, 5], 7, true, false, true)).toEqual([5, 7, 12]);
    expect(nextMakerOnlyList([12, 5], 5, false, true, true)).toEqual([12]);
    expect(nextMakerOnlyList([12, 5], 5, true, true, true)).toBeNull();
    expect(nextMakerOnlyList([12, 5], 7, true, false, false)).toBeNull();
    expect(nextMakerOnlyList([], null, true, false, true)).toBeNull();
  });

  it('counts a slot as maker-only only while a key is at it', () => {
    expect(isMakerOnly([key(5, 1)], [5], 5)).toBe(true);
    expect(isMakerOnly([], [5], 5)).toBe(false);
  });
});
