import { afterEach, describe, expect, it } from 'vitest';
import { useAppStore } from '../../../core/store/appStore';
import { setTimeInForceUnit, setTimeInForceValue } from '../../../core/store/orderFormActions';
import { ACCOUNT, resetStore, setForm } from '../placement/testFixture';
import { acceptPrice, acceptSize, chooseKind, fillBeforeSlider, setSliderPercent, typeSize } from './formActions';

afterEach(resetStore);
const m = { size_decimals: 4, price_decimals: 2 };

describe('typed amounts', () => {
  it.each([
    ['1990.5', '1990.5'],
    ['1990,55', '1990.55'],
    ['1990.555', null],
    ['007', '7'],
    ['42949672.95', '42949672.95'],
    ['42949672.96', null],
    ['abc', null],
  ])('price %s -> %s', (text, want) => expect(acceptPrice(text, m)).toBe(want));

  it('sizes in base take the size decimals, in quote the price decimals', () => {
    expect(acceptSize('0.12345', true, m)).toBeNull();
    expect(acceptSize('0.1234', true, m)).toBe('0.1234');
    expect(acceptSize('0.123', false, m)).toBeNull();
    expect(acceptSize('100.12', false, m)).toBe('100.12');
  });

  it('a refused keystroke keeps the previous text; quote-pinned sizes store as quote', () => {
    setForm({ sizeInputValue: '0.5' }, { isAmountInBase: false });
    expect(typeSize('12.345')).toBe(false);
    expect(useAppStore.getState().sizeInputValue).toBe('0.5');
    expect(typeSize('12.34')).toBe(true);
    expect(useAppStore.getState().sizeInputValue).toBe('12.34');
    expect(useAppStore.getState().preferences.pinnedInput).toBe('quote');
  });

  it('good-till values clamp to 28 days in the chosen unit', () => {
    setForm();
    setTimeInForceValue('50');
    expect(useAppStore.getState().timeInForceValue).toBe('28');
    setTimeInForceUnit('h');
    expect(useAppStore.getState().timeInForceValue).toBe('28');
    setTimeInForceValue('1000');
    expect(useAppStore.getState().timeInForceValue).toBe('672');
  });
});

describe('kind and slider', () => {
  it('limit to stop-loss with an open position sizes to the position and clears the limit price', () => {
    setForm(
      {
        limitPrice: '1990',
        accounts: {
          [ACCOUNT]: {
            ...useAppStore.getState().accounts[ACCOUNT],
            positions: { 0: { market_id: 0, position: 0.37, sign: 1, avg_entry_price: 1900, allocated_margin: 0, margin_mode: 0 } },
          },
        },
      } as never,
      { orderType: 'limit' },
    );
    chooseKind('stop-loss');
    const s = useAppStore.getState();
    expect([s.preferences.orderType, s.limitPrice, s.sizeInputValue, s.preferences.pinnedInput]).toEqual([
      'stop-loss',
      '',
      '0.3700',
      'base',
    ]);
  });

  it('the slider stores clamped whole percentages; a limit kind gets the mid price first', () => {
    setForm({ limitPrice: '' }, { orderType: 'limit' });
    fillBeforeSlider();
    expect(useAppStore.getState().limitPrice).toBe('1999.50');
    expect(setSliderPercent(140.2)).toBe(100);
    expect(setSliderPercent(33.6)).toBe(34);
    expect(useAppStore.getState().sizeInputValue).toBe('34');
  });

  it('a scale order without its inputs gets mid, mid, 2 rungs and skew 1', () => {
    setForm({ scale: { startPrice: '', endPrice: '', orderCount: '', skew: '0' } }, { orderType: 'scale' });
    fillBeforeSlider();
    expect(useAppStore.getState().scale).toEqual({ startPrice: '1999.50', endPrice: '1999.50', orderCount: '2', skew: '1' });
  });
});
