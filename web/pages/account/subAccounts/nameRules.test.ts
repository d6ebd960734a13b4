import { describe, expect, it } from 'vitest';
import { fieldText, nameIsValid, nameToSend, showsTooShort } from './nameRules';

describe('sub-account names', () => {
  it.each([
    ['', false, false],
    [' ab ', false, true],
    ['  abc', true, false],
    ['   ', false, false],
  ])('%j: valid %s, banner %s', (text, valid, banner) => {
    expect(nameIsValid(text)).toBe(valid);
    expect(showsTooShort(text)).toBe(banner);
  });

  it('cuts a pasted name to 25 characters and sends it trimmed', () => {
    expect(fieldText('x'.repeat(40))).toHaveLength(25);
    expect(nameToSend('  Hedge ')).toBe('Hedge');
  });
});
