// @vitest-environment jsdom
import { QueryClient, QueryClientProvider } from '@tanstack/react-query';
import { act, render, screen } from '@testing-library/react';
import i18next from 'i18next';
import { initReactI18next } from 'react-i18next';
import { beforeAll, beforeEach, describe, expect, test, vi } from 'vitest';
import english from '../../../app/i18n/resources/en/translations.json';
import { apiRegistry } from '../../../core/init/apiRegistry';
import { useAppStore } from '../../../core/store';
import { AirdropModal, allocationText } from './AirdropModal';

const WALLET = '0x1234567890abcdef1234567890abcdef12345678';
beforeAll(() => i18next.use(initReactI18next).init({ lng: 'en', defaultNS: 'translations', resources: { en: { translations: english } } }));
beforeEach(() => useAppStore.setState({ l1Address: WALLET, showAirdropModal: false }));

const show = (answer: () => Promise<unknown>) => {
  const airdrop = vi.fn(answer);
  apiRegistry.accountApi = { airdrop } as never;
  render(
    <QueryClientProvider client={new QueryClient({ defaultOptions: { queries: { retry: false } } })}>
      <AirdropModal />
    </QueryClientProvider>,
  );
  return airdrop;
};

describe('the airdrop dialog', () => {
  test('asks nothing while closed; opened by its flag it lists the wallet allocations, and closing clears the flag', async () => {
    const airdrop = show(async () => ({
      l1_address: WALLET,
      allocations: [
        { l1_address: WALLET, allocation: 12500.5 },
        { l1_address: '0xabcdefabcdefabcdefabcdefabcdefabcdefabcd', allocation: 300 },
      ],
    }));
    expect(airdrop).not.toHaveBeenCalled();
    act(() => useAppStore.setState({ showAirdropModal: true }));
    const rows = (await screen.findByTestId('airdrop-allocations')).querySelectorAll('tbody tr');
    expect([...rows].map((r) => r.textContent)).toEqual(['0x1234...567812,500.5', '0xabcd...abcd300']);
    expect(airdrop).toHaveBeenCalledWith({ l1_address: WALLET });
    act(() => screen.getByTestId('modal-close-button').click());
    expect(useAppStore.getState().showAirdropModal).toBe(false);
  });

  test.each([
    ['no allocation', async () => ({ l1_address: null, allocations: [] }), 'airdrop-empty', 'No airdrop allocation for this wallet.'],
    ['a refusal', async () => Promise.reject(new Error('503')), 'airdrop-error', 'The airdrop allocation could not be loaded.'],
  ])('%s reads as its own line', async (_, answer, testId, text) => {
    useAppStore.setState({ showAirdropModal: true });
    show(answer);
    expect((await screen.findByTestId(testId)).textContent).toBe(text);
  });
});

// An allocation text that is no number arrives as NaN from the model converter.
test.each([
  [1234567.25, '1,234,567.25'],
  [42, '42'],
  [Number.NaN, '-'],
  [null, '-'],
  [undefined, '-'],
])('allocation %j reads %s', (value, text) => expect(allocationText(value)).toBe(text));
