import { describe, expect, it } from 'vitest';
import { formatInDateOrder, startOfUtcDay } from './dates';
import { depositAmountWarning } from './formGuards';
import { normalizePoolListEntry, normalizePoolPosition, normalizeTrade } from './recordShaping';

describe('record shaping', () => {
  it('turns REST records into numbers as the stream does, on a copy', () => {
    const trade = { price: '2', size: '3', usd_amount: '6' };
    expect(normalizeTrade(trade)).toEqual({ price: 2, size: 3, usd_amount: 6, taker_fee: 0, maker_fee: 0, integrator_maker_fee: 0, integrator_taker_fee: 0 });
    expect(trade.price).toBe('2');
    expect(normalizePoolPosition({ initial_margin_fraction: '5', position: '1', margin_mode: 0 })).toEqual({ initial_margin_fraction: 500, position: 1, margin_mode: 0 });
    expect(normalizePoolPosition({ margin_mode: 2 }).margin_mode).toBe(1);
    expect(normalizePoolListEntry({ account_share: { principal_amount: '4' } })).toEqual({ account_share: { principal_amount: 4 } });
  });
});

describe('dates', () => {
  it('reads small numbers as seconds and follows the date order', () => {
    expect(formatInDateOrder(1_700_000_000, 'MONTH_DAY_YEAR', 'M/d/yyyy')).toMatch(/^11\/1[45]\/2023$/);
    expect(formatInDateOrder(1_700_000_000_000, 'MONTH_DAY_YEAR', 'd/M/yyyy')).toMatch(/^1[45]\/11\/2023$/);
    expect(['', 'soon', Number.NaN].map((d) => formatInDateOrder(d, 'MONTH_DAY_YEAR', 'M/d/yyyy'))).toEqual(['-', '-', '-']);
    expect(startOfUtcDay(1_700_000_000)).toBe(1_699_920_000);
  });
});

describe('deposit amount warning', () => {
  const t = (key: string, o?: Record<string, unknown>) => (o ? `${key} ${o.amount} ${o.symbol}` : key);
  it.each([
    ['3', 5, undefined, 'min_deposit_warning 5 USDC'],
    ['10', 5, '8', 'insufficient_funds'],
    ['', 5, '2', 'min_deposit_warning 5 USDC'],
    ['', 5, undefined, ''],
    ['6', 5, '8', ''],
  ])('amount %j, minimum %i, balance %j', (amount, minimum, balance, expected) => {
    expect(depositAmountWarning(t, amount, minimum, 'USDC', balance)).toBe(expected);
  });
});
