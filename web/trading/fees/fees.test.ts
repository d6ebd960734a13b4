import { computeFeeSavings, getVenueFees } from './venues';
import { computeLeaseFee } from './leaseFee';
import { computeMarketFees, feeTierIndex, feeTierLadder, getFeeRates, nextFeeTierFrom, stakingTierIndex } from './feeTiers';

describe('fee rates', () => {
  const charged = { is_maker_fee_enabled: true, is_taker_fee_enabled: true };

  it('lets fee ticks override the tier name', () => {
    const ticks = { current_taker_fee_tick: 196, current_maker_fee_tick: 28 };
    expect(getFeeRates('premium', ticks)).toEqual({ taker: 0.000196, maker: 0.000028 });
    expect(getFeeRates('premium_3')).toEqual({ taker: 0.000252, maker: 0.000036 });
    expect(computeMarketFees(charged, 'premium')).toEqual({ takerFee: 0.00028, makerFee: 0.00004 });
    expect(computeMarketFees(charged, 'standard')).toEqual({ takerFee: 0, makerFee: 0 });
    expect(getFeeRates(null)).toEqual({ taker: 0, maker: 0 });
  });

  it('charges no maker fee where the market does not', () => {
    expect(computeMarketFees({ ...charged, is_maker_fee_enabled: false }, 'premium_7').makerFee).toBe(0);
  });
});

describe('tier ladder', () => {
  it.each([
    [999, 0],
    [1_000, 1],
    [10_000, 3],
    [10_000_000, 7],
  ])('a stake of %i reaches index %i', (stake, index) => {
    expect(stakingTierIndex(stake)).toBe(index);
  });

  it('caps the next tier at the last and maps unknown names to 0', () => {
    expect(nextFeeTierFrom(7)).toMatchObject({ currentIndex: 7, nextIndex: 7 });
    expect(feeTierIndex('premium_8')).toBe(0);
    expect(feeTierIndex('premium_2')).toBe(2);
  });

  it('shows rates as percents with four decimals', () => {
    expect(feeTierLadder[0]).toMatchObject({ makerFee: '0.0040%', takerFee: '0.0280%' });
    expect(feeTierLadder[7]).toMatchObject({ makerFee: '0.0028%', takerFee: '0.0196%' });
  });
});

describe('venue comparison', () => {
  it('picks the highest row the volume reaches', () => {
    expect(getVenueFees('hyperliquid', 10_000_000)).toEqual({ taker: 0.0004, maker: 0.00012 });
    expect(getVenueFees('binance', 25_000_000_000)).toEqual({ taker: 0.00017, maker: 0 });
    expect(getVenueFees('bybit', null)).toEqual({ taker: null, maker: null });
  });

  it('computes the savings of a standard account on 10M', () => {
    expect(computeFeeSavings({ selectedVolume: 10_000_000 })).toBeCloseTo(4833.33, 2);
    expect(computeFeeSavings({ selectedVolume: 10_000_000, userTier: 'premium' })).toBeCloseTo(4833.33 - 2800, 2);
    expect(computeFeeSavings({ selectedVolume: null })).toBeNull();
  });
});

describe('lease fee', () => {
  it('floors on a 360-day year', () => {
    expect(computeLeaseFee('1000', 30, 5.5, 6)).toBe(4_583_333n);
  });

  it('stays exact past 2^53', () => {
    // 10^12 units at 6 decimals is 10^18 scaled; x 550 x 365 overflows a double's integers.
    expect(computeLeaseFee('1000000000000', 365, 5.5, 6)).toBe(55_763_888_888_888_888n);
  });
});
