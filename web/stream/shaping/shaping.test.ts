import { format } from 'date-fns';
import { describe, expect, it } from 'vitest';
import { DATE_FORMATS, type DateFormatName } from '../../core/format/dateFormats';
import { formatInDateOrder, startOfUtcDay } from './dates';
import { depositAmountWarning } from './formGuards';
import { convertModel } from '../../api/models';
import { normalizePoolInfo, normalizeTrade } from './recordShaping';

describe('record shaping', () => {
  it('reads converted REST records as the stream does, on a copy', () => {
    const trade = convertModel('Trade', { price: '2', size: '3', usd_amount: '6', maker_fee: '12' });
    expect(normalizeTrade(trade)).toMatchObject({
      price: 2,
      size: 3,
      usd_amount: 6,
      maker_fee: 12,
      taker_fee: 0,
      integrator_maker_fee: 0,
      integrator_taker_fee: 0,
    });
    expect(trade.taker_fee).toBeUndefined();

    const liquidation = convertModel('Liquidation', {
      id: 1,
      trade: null,
      info: { positions: [{ initial_margin_fraction: '5.00', position: '1', margin_mode: 0 }, { margin_mode: 2 }], assets: [] },
    });
    const [cross, other] = normalizePoolInfo(liquidation).info!.positions;
    expect(cross).toMatchObject({ initial_margin_fraction: 500, position: 1, margin_mode: 0 });
    expect(other.margin_mode).toBe(1);
    expect(liquidation.info!.positions[0].initial_margin_fraction).toBe(5);
  });
});

describe('dates', () => {
  it('reads small numbers as seconds and follows the date order', () => {
    expect(formatInDateOrder(1_700_000_000, 'MONTH_DAY_YEAR', 'M/d/yyyy')).toMatch(/^11\/1[45]\/2023$/);
    expect(formatInDateOrder(1_700_000_000_000, 'MONTH_DAY_YEAR', 'd/M/yyyy')).toMatch(/^1[45]\/11\/2023$/);
    expect(['', 'soon', Number.NaN].map((d) => formatInDateOrder(d, 'MONTH_DAY_YEAR', 'M/d/yyyy'))).toEqual(['-', '-', '-']);
    expect(startOfUtcDay(1_700_000_000)).toBe(1_699_920_000);
  });

  it('writes every pattern of both orders as the full formatter does', () => {
    // Single-digit month, day and hour, so padding and the 24-hour clock show.
    const when = new Date(2026, 2, 4, 7, 5, 9);
    for (const [order, table] of Object.entries(DATE_FORMATS))
      for (const [key, pattern] of Object.entries(table))
        expect(formatInDateOrder(when, key as DateFormatName, order), `${order} ${key}`).toBe(format(when, pattern));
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
