import { describe, expect, it } from 'vitest';
import { amountFromPercent, inputFromTiedOrder, partialAmountState, proposedLimitPrice, resolvePositionSlTp } from './positionSlTp';

const market = { market_id: 1, price_decimals: 2, size_decimals: 4, default_initial_margin_fraction: 1000 };
const long = { sign: 1, position: 2, avg_entry_price: 100, initial_margin_fraction: 2000 };
const short = { ...long, sign: -1 };
const typed = (input: string, value: string) => ({ input, value, isLimit: false, limitPrice: '' });

describe('position TP/SL conversion between price, amount and percentage', () => {
  // Leverage comes from the market (10x here), not the position's own 5x.
  it.each([
    ['long TP by price', long, false, typed('triggerPrice', '110'), { triggerPrice: '110', amount: '20.00', percentage: '100.00' }],
    ['long TP by percent', long, false, typed('percent', '50'), { triggerPrice: '105.00', amount: '10.00', percentage: '50' }],
    ['long TP by amount', long, false, typed('usd', '10'), { triggerPrice: '105.00', amount: '10', percentage: '50.00' }],
    ['long SL by price', long, true, typed('triggerPrice', '95'), { triggerPrice: '95', amount: '10.00', percentage: '50.00' }],
    ['short SL by percent', short, true, typed('percent', '50'), { triggerPrice: '105.00', amount: '10.00', percentage: '50' }],
    ['short TP by amount', short, false, typed('usd', '10'), { triggerPrice: '95.00', amount: '10', percentage: '50.00' }],
    ['lone minus clears the rest', long, false, typed('usd', '-'), { triggerPrice: '', amount: '-', percentage: '' }],
  ])('%s', (_, position, isSL, input, expected) => {
    expect(resolvePositionSlTp(position, market, input, isSL)).toMatchObject(expected);
  });

  it('partial form converts on the entered amount, not the whole position', () => {
    expect(resolvePositionSlTp(long, market, typed('triggerPrice', '110'), false, 0.5).amount).toBe('5.00');
  });
});

describe('position form helpers', () => {
  it('proposes the closing limit price from the trigger', () => {
    expect(proposedLimitPrice('95', { sign: 1 }, 1, 2)).toBe('94.05');
    expect(proposedLimitPrice('95', { sign: -1 }, 1, 2)).toBe('95.95');
    expect(proposedLimitPrice('', { sign: 1 }, 1, 2)).toBe('');
  });
  it('loads a tied limit order with its price, a market one without', () => {
    const fresh = typed('', '');
    expect(inputFromTiedOrder({ type: 'stop-loss-limit', trigger_price: 95, price: 94.5 }, 2, fresh)).toEqual({
      input: 'triggerPrice',
      value: '95.00',
      isLimit: true,
      limitPrice: '94.50',
    });
    expect(inputFromTiedOrder({ type: 'take-profit', trigger_price: 110, price: 108.9 }, 2, fresh)).toEqual({
      input: 'triggerPrice',
      value: '110.00',
      isLimit: false,
      limitPrice: '',
    });
  });
  it('partial amount above the position is flagged; slider maps both ways', () => {
    expect(partialAmountState('0.5', 0.3)).toEqual({ percent: 167, overPosition: true, amountMissing: false });
    expect(partialAmountState('', 0.3).amountMissing).toBe(true);
    expect(amountFromPercent(50, 0.3, 4)).toBe('0.1500');
  });
});
