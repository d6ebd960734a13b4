import { describe, expect, it } from 'vitest';
import { canCreateToken, liveTokens, nextDaysText, tokenExpiry } from './tokenRules';

describe('read-only token form', () => {
  it.each([
    ['5000', '3650'],
    ['30', '30'],
    ['', ''],
    ['1.5', null],
  ])('days %s gives %s', (raw, expected) => expect(nextDaysText(raw)).toBe(expected));

  it('expires whole days after the click, at most ten years', () => {
    const now = 1_766_000_000_987;
    expect(tokenExpiry(3650, now)).toBe(1_766_000_000 + 3650 * 86_400);
    expect(tokenExpiry(5000, now)).toBe(1_766_000_000 + 3650 * 86_400);
  });

  it('needs a name that is not only blanks and days above 0', () => {
    expect(canCreateToken('   ', '30')).toBe(false);
    expect(canCreateToken('bot', '')).toBe(false);
    expect(canCreateToken('bot', '0')).toBe(false);
    expect(canCreateToken(' bot ', '1')).toBe(true);
  });

  it('hides revoked tokens', () => {
    expect(
      liveTokens([
        { token_id: 1, revoked: true },
        { token_id: 2, revoked: false },
      ]).map((t) => t.token_id),
    ).toEqual([2]);
  });
});
