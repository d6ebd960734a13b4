// @vitest-environment jsdom
import { act, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, describe, expect, it } from 'vitest';
import { selectMarketOrderPrice } from '../../../core/selectors/bookSelectors';
import { useAppStore } from '../../../core/store/appStore';
import { resetStore, setForm } from '../placement/testFixture';
import { AdjustSlippageModal } from './SlippageModals';
import { nextSlippageText } from './slippageField';

afterEach(resetStore);

describe('slippage field', () => {
  it.each([
    ['12', '10.00'],
    ['0.555', null],
    ['0.55', '0.55'],
    ['0,5', '0.5'],
    ['0', '0'],
    ['', ''],
  ])('%s -> %s', (raw, want) => expect(nextSlippageText(raw)).toBe(want));

  it('confirm stores the number, closes and applies at once; 0 prices market orders at the best price', () => {
    setForm({}, { maxSlippage: 1, orderType: 'market' });
    useAppStore.setState({ showAdjustSlippage: true });
    render(<AdjustSlippageModal />);
    const input = screen.getByTestId<HTMLInputElement>('slippage-input');
    expect(input.value).toBe('1.00');
    fireEvent.change(input, { target: { value: '0,5' } });
    act(() => screen.getByTestId('slippage-confirm').click());
    expect(useAppStore.getState().preferences.maxSlippage).toBe(0.5);
    expect(useAppStore.getState().showAdjustSlippage).toBe(false);

    act(() => useAppStore.getState().setPreference('maxSlippage', 0));
    expect(selectMarketOrderPrice(useAppStore.getState())).toBe(2000);
  });
});
