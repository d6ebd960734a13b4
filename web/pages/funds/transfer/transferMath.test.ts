import { describe, expect, it } from 'vitest';
import { checksumOf, clampToBalance, cutDown, isPayoutAddress, maxTransfer, payoutAfterFee } from './transferMath';

describe('transfer amounts', () => {
  it('leaves exactly the fee when the whole balance goes, and never goes below zero', () => {
    expect(maxTransfer(100, 1, true)).toBe(99);
    expect(maxTransfer(0.5, 1, true)).toBe(0);
    expect(maxTransfer(7, 1, false)).toBe(7);
    expect(maxTransfer(null, 1, true)).toBe(0);
  });

  it('cuts figures down, so a max never exceeds the balance', () => {
    expect(cutDown(10.999, 2)).toBe('10.99');
    expect(clampToBalance('50', 10.999, 2)).toBe('10.99');
    expect(clampToBalance('5', 10.999, 2)).toBe('5');
  });

  it('sends the fast withdrawal amount less its fee, and nothing when the fee eats it', () => {
    expect(payoutAfterFee('10', 500_000)).toBe(9_500_000);
    expect(payoutAfterFee('0.5', 500_000)).toBeNull();
    expect(payoutAfterFee('', 500_000)).toBeNull();
  });

  it('takes only full addresses, mixed case only with its checksum', () => {
    const lower = '0x7e5f4552091a69125d5dfcb7b8c2659029395bdf';
    const checksum = checksumOf(lower);
    expect(checksum).toBe('0x7E5F4552091A69125d5DfCb7b8C2659029395Bdf');
    expect(isPayoutAddress(lower)).toBe(true);
    expect(isPayoutAddress(checksum)).toBe(true);
    expect(isPayoutAddress(checksum.replace('E5F', 'e5F'))).toBe(false);
    expect(isPayoutAddress(lower.slice(0, 41))).toBe(false);
    expect(isPayoutAddress(lower.replace('7e', 'zz'))).toBe(false);
  });
});
