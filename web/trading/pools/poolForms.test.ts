import { describe, expect, it } from 'vitest';
import { computeLeaseFee } from '../fees/leaseFee';
import { toScaledBigInt } from '../orderModel/scaledInteger';
import { computeMaxBurnShares, computeMaxMintShares, operatorBurnLimit } from './shareLimits';
import {
  burnSharesFor,
  capacityUsed,
  cooldownLeftMs,
  formatDuration,
  clampPercentText,
  formatLeaseRemaining,
  initialSharesWire,
  ordinalText,
  leaseUnitsNeeded,
  unitsToText,
  wholeQrnOf,
  isSmallHolding,
  minOperatorShareWire,
  operatorFeeWire,
  stakeShares,
  stakingAprText,
  unstakeFigures,
  unstakeShares,
} from './poolForms';

describe('pool share limits', () => {
  const info = (operator: number, total: number, rate: number, status = 0) => ({
    operator_shares: operator,
    total_shares: total,
    min_operator_share_rate: rate,
    status,
  });
  it.each([
    // operator, total, rate %, burn limit
    [1_000, 10_000, 5, 526],
    [400, 10_000, 5, 0], // already under its minimum: nothing, never a positive count
    [500, 10_000, 5, 0],
    [10_000, 10_000, 100, 10_000], // a 100 % minimum does not divide by zero
    [9_000, 10_000, 100, 0],
    [0, 0, 5, 0],
  ])('operator %i of %i at %i %% may burn %i', (operator, total, rate, limit) => {
    expect(operatorBurnLimit(info(operator, total, rate) as never)).toBe(limit);
  });

  it('lets the operator of a frozen pool burn all it holds, others what they hold', () => {
    const frozen = info(1_000, 10_000, 5, 1) as never;
    expect(computeMaxBurnShares({ sharePrice: 1, poolInfo: frozen, ownShares: 1_000, isOperator: true })).toBe(1_000);
    expect(computeMaxBurnShares({ sharePrice: 1, poolInfo: info(1_000, 10_000, 5) as never, ownShares: 42, isOperator: false })).toBe(42);
  });

  const open = { sharePrice: 1, isOperator: false, availableCollateral: 1e12, maxQlpAmount: 0, principal: 0, poolAccountType: 2 };
  it.each([
    // operator, total, rate %, most a non-operator may mint
    [1_000, 10_000, 5, 10_000],
    [400, 10_000, 5, 0], // already under its minimum: nothing, never a negative count
    [420, 1_000, 7, 5_000],
    [840, 1_000, 14, 5_000],
    [84, 1_000, 7, 200],
    [507, 1_000, 5.07, 9_000],
  ])('operator %i of %i at %s %% leaves room for %i shares', (operator, total, rate, cap) => {
    expect(computeMaxMintShares({ ...open, poolInfo: info(operator, total, rate) as never })).toBe(cap);
  });

  it('counts the room the operator share leaves exactly, at every rate in hundredths of a percent', () => {
    // (10,000 x operator - bp x total) / bp in whole numbers is the count the exchange allows.
    const misses: string[] = [];
    for (let bp = 1; bp <= 10_000; bp += 7)
      for (const [operator, total] of [
        [bp * 3, 1_000],
        [bp, 13],
        [4_200, 60_000],
        [bp * 101, 997],
      ]) {
        const exact = (10_000n * BigInt(operator) - BigInt(bp) * BigInt(total)) / BigInt(bp);
        const expected = exact < 0n ? 0 : Number(exact);
        const got = computeMaxMintShares({ ...open, poolInfo: info(operator, total, bp / 100) as never });
        if (got !== expected) misses.push(`${operator}/${total} at ${bp / 100} %: ${got}, not ${expected}`);
      }
    expect(misses).toEqual([]);
  });

  it('buys whole shares with exact sums: 0.30 USDC at 0.10 a share is 3 shares', () => {
    expect(computeMaxMintShares({ ...open, sharePrice: 0.1, availableCollateral: 0.3, poolInfo: info(0, 0, 0) as never })).toBe(3);
    expect(
      computeMaxMintShares({ ...open, sharePrice: 0.1, availableCollateral: 0.3, isOperator: true, poolInfo: info(0, 0, 0) as never }),
    ).toBe(3);
  });
});

describe('pool forms', () => {
  it.each([
    ['10', 100_000, 1_000],
    ['5', 50_000, 500],
    ['2.55', 25_500, 255],
    ['5.07', 50_700, 507],
  ])('percent %s goes out as fee %i and share rate %i', (percent, fee, rate) => {
    expect(operatorFeeWire(percent)).toBe(fee);
    expect(minOperatorShareWire(percent)).toBe(rate);
  });

  it.each([
    ['1000', 1_000_000],
    ['1000.01', 1_000_010],
  ])('a first deposit of %s USDC is %i shares', (usdc, shares) => expect(initialSharesWire(usdc)).toBe(shares));

  it.each([
    ['45', 30, '30'],
    ['150', 100, '100'],
    ['2.5', 30, '2.5'],
    ['2.555', 30, null],
  ])('typing %s under a cap of %i keeps %s', (raw, cap, out) => expect(clampPercentText(raw, cap)).toBe(out));

  it('offers only Withdraw All under 5 USDC, and the whole burnable count for the available amount', () => {
    expect(isSmallHolding(4.99)).toBe(true);
    expect(isSmallHolding(5)).toBe(false);
    expect(burnSharesFor({ amount: 12.35, price: 0.001, maxShares: 12_345, available: 12.345, isMax: false })).toBe(12_345);
    expect(burnSharesFor({ amount: 6, price: 0.001, maxShares: 12_345, available: 12.345, isMax: false })).toBe(6_000);
  });
});

describe('pool limits shown', () => {
  it('reads 50 minutes left ten minutes into a one-hour cooldown', () => {
    const left = cooldownLeftMs(1_000_000, 3_600_000, 1_000_000 + 600_000);
    expect(left).toBe(3_000_000);
    expect(formatDuration(left)).toBe('50m');
    expect(formatDuration(3_600_000 + 5 * 60_000)).toBe('1h 5m');
    expect(cooldownLeftMs(0, 3_600_000, 4_000_000)).toBe(0);
  });

  it('marks deposits limited once the operator share is at its minimum', () => {
    expect(capacityUsed({ min_operator_share_rate: 5, operator_shares: 1_000, total_shares: 10_000 })).toEqual({
      used: 0.5,
      atMinimum: false,
    });
    expect(capacityUsed({ min_operator_share_rate: 5, operator_shares: 500, total_shares: 10_000 })).toEqual({ used: 1, atMinimum: true });
    expect(capacityUsed({ min_operator_share_rate: 0 })).toBeNull();
  });
});

describe('staking forms', () => {
  it.each([
    ['2026-04-01T00:00:00Z', '1000.1%'],
    ['2026-05-01T12:00:00Z', '750.08%'],
    ['2026-06-01T00:00:00Z', '500.05%'],
  ])('APR with 1,000,000 QRN staked on %s is %s', (day, text) => expect(stakingAprText(1_000_000, new Date(day))).toBe(text));

  it('keeps the QLP requirement staked', () => {
    // 500 USDC in the QLP keeps 50 QRN; with 51 QRN staked only the 1 QRN above it may go.
    const f = unstakeFigures({ heldShares: 51_000, price: 0.001, qlpPrincipal: 500 });
    expect(f).toMatchObject({ required: 50, keptShares: 50_000, available: 1, small: true, freeShares: 1_000 });
    expect(unstakeFigures({ heldShares: 1_500, price: 0.001, qlpPrincipal: 0 })).toMatchObject({ small: true, freeShares: 1_500 });
    expect(unstakeShares({ amount: 3, price: 0.001, freeShares: 10_000, available: 10, isMax: false })).toBe(3_000);
  });

  it('rounds staked shares half up within the balance', () => {
    expect(stakeShares(2.0005, 0.001, 10_000)).toBe(2_001);
    expect(stakeShares(20, 0.001, 10_000)).toBe(10_000);
  });
});

describe('leases', () => {
  it('costs 100 QRN for 10,000 QRN over 30 days at 12 %, in exact units', () => {
    expect(computeLeaseFee('10000', 30, 12, 8)).toBe(10_000_000_000n);
    expect(computeLeaseFee('0.1', 30, 12, 8)).toBe(100_000n);
  });
  it.each([
    [10 * 60_000, { value: 10, unit: 'minutes' }],
    [20_000, { value: 1, unit: 'minutes' }],
    [3 * 86_400_000 + 5, { value: 3, unit: 'days' }],
    [0, null],
  ])('%i ms left reads %o', (left, out) => expect(formatLeaseRemaining(1_000_000 + left, 1_000_000)).toEqual(out));

  /** What the hint fills the field with: the typed credit plus what is still missing. */
  const hintFill = (tierQrn: number, effectiveQrn: number[], typed: string, decimals = 8) =>
    unitsToText((toScaledBigInt(typed, decimals) ?? 0n) + leaseUnitsNeeded({ tierQrn, effectiveQrn, credit: typed, decimals }), decimals);

  it.each([
    // tier, effective parts (staked, leased), typed credit, filled, whole QRN the hint names
    [3_000, [2_000, 0], '', '1000', 1_000],
    [3_000, [2_000, 0], '300', '1000', 700],
    [3_000, [2_000, 0], '1500', '1500', 0],
    [3_000, [2_744.19131408, 0], '', '255.80868592', 256],
    [3_000, [2_000.1, 0.2], '', '999.7', 1_000],
    [10_000, [1_999.999999991, 0], '', '8000.00000001', 8_001], // a stake finer than a unit: the need rounds up
  ])('tier %i over %j with %s typed: the hint fills %s', (tierQrn, effectiveQrn, typed, filled, whole) => {
    expect(hintFill(tierQrn, effectiveQrn, typed)).toBe(filled);
    expect(wholeQrnOf(leaseUnitsNeeded({ tierQrn, effectiveQrn, credit: typed, decimals: 8 }), 8)).toBe(whole);
  });

  it('a lease sent from the hint reaches the tier exactly, over random stakes and decimals', () => {
    let seed = 52;
    const next = () => (seed = (seed * 1_103_515_245 + 12_345) % 2 ** 31) / 2 ** 31;
    const ladder = [1_000, 3_000, 10_000, 30_000, 100_000, 300_000, 500_000];
    const misses: string[] = [];
    for (let i = 0; i < 2_000; i++) {
      const decimals = [8, 6, 2][i % 3];
      const unit = 10 ** decimals;
      const staked = Math.floor(next() * 400_000 * unit) / unit;
      const leased = i % 2 ? Math.floor(next() * 50_000 * unit) / unit : 0;
      const tier = ladder.find((q) => q > staked + leased) ?? 500_000;
      const typed = i % 4 === 0 ? (Math.floor(next() * 1_000 * unit) / unit).toFixed(decimals) : '';
      // The lease sends the field floored to the asset's units.
      const sent = toScaledBigInt(hintFill(tier, [staked, leased], typed, decimals), decimals)!;
      const after = toScaledBigInt(String(staked), decimals)! + toScaledBigInt(String(leased), decimals)! + sent;
      const tierUnits = BigInt(tier) * BigInt(unit);
      const typedUnits = toScaledBigInt(typed, decimals)!;
      const expected = after >= tierUnits && (after === tierUnits || sent === typedUnits);
      if (!expected) misses.push(`${staked} + ${leased} (+${typed}) to ${tier} at ${decimals}: ${after} units`);
    }
    expect(misses).toEqual([]);
  });

  it('names tiers by ordinal: premium_3 is the 4th', () => {
    expect([1, 2, 3, 4, 11, 12, 13, 21].map(ordinalText)).toEqual(['1st', '2nd', '3rd', '4th', '11th', '12th', '13th', '21st']);
  });
});
