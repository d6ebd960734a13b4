// The amounts of the transfer and withdraw dialogs: maxima, cuts to the shown decimals and the
// checks of an address that becomes a payout target. Exact decimals, never floats.
import Decimal from 'decimal.js';
import { getAddress, isAddress } from 'viem';

/** Cut down (never rounded up) to `decimals` places; "" for nothing. */
export function cutDown(value: number | string | null | undefined, decimals: number): string {
  if (value === null || value === undefined || value === '' || !Number.isFinite(Number(value))) return '';
  return new Decimal(value).toDecimalPlaces(decimals, Decimal.ROUND_DOWN).toFixed(decimals);
}

/** What a transfer may move: the available amount less the USDC fee when the fee comes from it, not below 0. */
export function maxTransfer(available: number | null | undefined, feeUsdc: number, feeFromSameBalance: boolean): number {
  const value = new Decimal(available ?? 0).minus(feeFromSameBalance ? feeUsdc : 0);
  return value.isNegative() ? 0 : value.toNumber();
}

/**
 * A typed amount above the balance becomes the balance cut down to the shown decimals: a
 * rounded figure could exceed what is there.
 */
export function clampToBalance(text: string, balance: number | null | undefined, decimals: number): string {
  if (text === '' || balance === null || balance === undefined) return text;
  return new Decimal(text).gt(balance) ? cutDown(balance, decimals) : text;
}

/** The fast withdrawal's payout after its fee, in micro-USDC; null unless something is left. */
export function payoutAfterFee(amountUsdc: string, feeMicro: number): number | null {
  if (!amountUsdc) return null;
  const micro = new Decimal(amountUsdc).times(1e6).toDecimalPlaces(0, Decimal.ROUND_DOWN).minus(feeMicro);
  return micro.gt(0) ? micro.toNumber() : null;
}

/**
 * An Ethereum address that may receive funds: "0x" and 40 hexadecimal digits, and in mixed case
 * only with a valid checksum (a typo in one letter is then caught).
 */
export function isPayoutAddress(text: string): boolean {
  return /^0x[0-9a-fA-F]{40}$/.test(text) && isAddress(text, { strict: true });
}

/** The checksum form of a 42-character address, or the text unchanged when it is no address. */
export function checksumOf(text: string): string {
  try {
    return getAddress(text.toLowerCase());
  } catch {
    return text;
  }
}
