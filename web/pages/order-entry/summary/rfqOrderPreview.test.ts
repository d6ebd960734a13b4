import { afterEach, describe, expect, it } from 'vitest';
import { useAppStore } from '../../../core/store/appStore';
import { resetStore, setForm } from '../placement/formFixture';
import { selectRfqOrderPreview } from './rfqOrderPreview';

afterEach(resetStore);

describe('quote request preview', () => {
  it('without a request: the form size as a market order at the mid', () => {
    setForm({ sizeInputValue: '0.5' }, { orderType: 'limit' });
    const p = selectRfqOrderPreview(useAppStore.getState())!;
    expect([p.baseAmount, p.quoteAmount, p.estPrice, p.marketOrderPrice]).toEqual(['0.5', '999.75', 2000, 2000]);
  });

  it('a request in quote keeps its quote amount and derives the base', () => {
    setForm();
    const p = selectRfqOrderPreview(useAppStore.getState(), { quoteAmount: '1999.5' })!;
    expect([p.baseAmount, p.quoteAmount]).toEqual(['1.0000', '1999.5']);
  });

  it('short of margin from one size unit over the maximum', () => {
    setForm();
    const max = selectRfqOrderPreview(useAppStore.getState())!.maxBaseAmount;
    expect(max).toBeGreaterThan(0);
    const at = (base: number) => selectRfqOrderPreview(useAppStore.getState(), { baseAmount: base.toFixed(4) })!.notEnoughMargin;
    expect(at(max)).toBe(false);
    expect(at(max + 0.0001)).toBe(true);
  });
});
