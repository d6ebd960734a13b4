// @vitest-environment jsdom
import { act, cleanup, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, expect, it } from 'vitest';
import { useAppStore } from '../../../core/store/appStore';
import { resetStore, setForm } from '../placement/formFixture';
import { PriceInput } from './PriceInput';

afterEach(() => {
  cleanup();
  resetStore();
});

it('fills the mid price once per market; a cleared field stays empty when the market record is refetched, until the market changes', () => {
  setForm({ limitPrice: '' }, { orderType: 'limit' });
  render(<PriceInput />);
  const input = screen.getByTestId<HTMLInputElement>('limit-price-input');
  expect(input.value).toBe('1999.50');
  fireEvent.change(input, { target: { value: '' } });
  act(() => useAppStore.setState({ orderBook: { asks: [{ price: 2010, size: 1 }], bids: [{ price: 2000, size: 1 }] } }));
  expect(input.value).toBe('');
  fireEvent.change(input, { target: { value: '12.345' } });
  expect(input.value).toBe('');
  // The 60 s refetch of the market list makes new records of the same markets.
  act(() => {
    const metas = useAppStore.getState().perpsOrderBookMetas;
    useAppStore.setState({ perpsOrderBookMetas: { ...metas, 0: { ...metas['0'] } } });
  });
  expect(input.value).toBe('');
  act(() => useAppStore.setState({ currentMarketId: 1 }));
  expect(input.value).toBe('2005.0');
});
