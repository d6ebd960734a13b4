import {
  ceilToDecimals,
  checkScaledPrice,
  checkScaledSize,
  fitsUint32,
  fitsUint48,
  floorToDecimals,
  floorToScaledInteger,
  fromScaledInteger,
  toScaledBigInt,
  toScaledInteger,
} from './scaledInteger';

describe('toScaledInteger', () => {
  it.each([
    ['0.3', 1, 3],
    ['1.005', 2, 100],
    ['', 4, 0],
    [0.3, 1, 3],
    [0.1 + 0.2, 1, 3],
    [0.7 * 3, 1, 21], // 2.0999999999999996 must not lose a unit
    // The added tenth of a unit lifts a value with more digits than the decimals: floor(100.95 + 0.1).
    ['1.0095', 2, 101],
    [1.0095, 2, 101],
    [1.0099999, 2, 101],
    ['1.0089', 2, 100],
    ['0.00020', 5, 20],
    ['4294967295', 0, 4294967295],
    [2 ** 48 - 1, 0, 2 ** 48 - 1],
    [123456.7891234567, 9, 123456789123456], // no rounding at the 15th digit
    [9007199254740991, 0, 9007199254740991],
  ])('%s at %i decimals is %i', (value, d, expected) => {
    expect(toScaledInteger(value, d)).toBe(expected);
  });

  it('is NaN for text that is not a number', () => {
    expect(toScaledInteger('abc', 2)).toBeNaN();
    expect(floorToScaledInteger('abc', 2)).toBeNaN();
  });

  // An amount computed from its bound (all of a balance, 100 % of a maximum) is floored exactly:
  // lifted one unit, it would ask for more than there is.
  it.each([
    ['1.0095', 2, 100, 101],
    [12.3456789, 6, 12345678, 12345679],
    [100.1 - 0.2, 6, 99900000, 99900000], // 99.89999999999999 is the balance 99.9
    [0.7 * 3, 1, 21, 21],
  ])('%s at %i decimals floors exactly to %i (lifted: %i)', (value, d, floored, lifted) => {
    expect(floorToScaledInteger(value, d)).toBe(floored);
    expect(toScaledInteger(value, d)).toBe(lifted);
  });

  it('stays exact beyond 2^53 as a big integer', () => {
    expect(toScaledBigInt('123456789012.345678', 6)).toBe(123456789012345678n);
  });

  it('converts back', () => {
    expect(fromScaledInteger(100, 2)).toBe(1);
    expect(fromScaledInteger(3, 1)).toBe(0.3);
  });
});

describe('signer bounds', () => {
  it('accepts prices up to 2^32 - 1 and sizes up to 2^48 - 1', () => {
    expect(fitsUint32(2 ** 32 - 1, 0)).toBe(true);
    expect(fitsUint32(2 ** 32, 0)).toBe(false);
    expect(fitsUint32('42949.67295', 5)).toBe(true);
    expect(fitsUint32('42949.67296', 5)).toBe(false);
    expect(fitsUint48(2 ** 48 - 1, 0)).toBe(true);
    expect(fitsUint48(2 ** 48, 0)).toBe(false);
    expect(fitsUint32('abc', 2)).toBe(true);
  });

  it('refuses out-of-range values before signing instead of wrapping them', () => {
    expect(checkScaledPrice(1)).toBe(1);
    expect(() => checkScaledPrice(0)).toThrow(RangeError);
    expect(() => checkScaledPrice(2 ** 32)).toThrow(RangeError);
    expect(() => checkScaledPrice(Number.NaN)).toThrow(RangeError);
    expect(checkScaledSize(2 ** 48 - 1)).toBe(2 ** 48 - 1);
    expect(() => checkScaledSize(2 ** 48)).toThrow(RangeError);
    expect(() => checkScaledSize(-1)).toThrow(RangeError);
  });
});

describe('floor and ceil to decimals', () => {
  it.each([
    [0.1 + 0.2, 2, 0.3, 0.3],
    // The exact decimal answer: flooring the binary 2.0999999999999996 as it stands would give 2.0.
    [0.7 * 3, 1, 2.1, 2.1],
    [4.35 * 100, 0, 435, 435], // 434.99999999999994
    [1.0095, 2, 1, 1.01],
    [1.23456, 2, 1.23, 1.24],
    [-1.231, 2, -1.24, -1.23],
    ['5', 0, 5, 5],
  ])('%s at %i decimals', (value, d, floor, ceil) => {
    expect(floorToDecimals(value, d)).toBe(floor);
    expect(ceilToDecimals(value, d)).toBe(ceil);
  });
});
