// @vitest-environment jsdom
import { QueryClientProvider } from '@tanstack/react-query';
import { act, cleanup, fireEvent, render, screen, waitFor } from '@testing-library/react';
import i18next from 'i18next';
import { initReactI18next } from 'react-i18next';
import { afterEach, beforeAll, expect, test, vi } from 'vitest';
import english from '../../app/i18n/resources/en/translations.json';
import { TooltipProvider } from '../../app/ui/Tooltip';
import { queryClient } from '../../core/queryClient';
import { useAppStore } from '../../core/store/appStore';

// The wallet's answer waits until the test gives it, as an open prompt does.
const wallet = vi.hoisted(() => ({ answer: (_signature: string) => {}, prompts: 0 }));
const sent = vi.hoisted(() => [] as unknown[]);
vi.mock('../../stream/queries/accountQueries', () => ({ useAccountExists: () => true }));
vi.mock('../../app/session/useAccountExistence', async (real) => ({
  ...(await real<typeof import('../../app/session/useAccountExistence')>()),
  useCanTrade: () => true,
}));
vi.mock('../../app/session/walletHooks', () => ({
  useSignMessage: () => () => {
    wallet.prompts++;
    return new Promise<string>((resolve) => (wallet.answer = resolve));
  },
}));
vi.mock('./stakingData', async (real) => ({ ...(await real<typeof import('./stakingData')>()), useTransferableQrn: () => 1_000_000 }));
vi.mock('../../tx/builders/transfers', async (real) => ({
  ...(await real<typeof import('../../tx/builders/transfers')>()),
  prepareTransfer: async (p: { signMessage: (text: string) => Promise<string> }) => ({
    ...p,
    signature: await p.signMessage('transfer text'),
    nonce: 3,
    apiKeyIndex: 0,
  }),
  sendQrnLease: async (p: unknown) => sent.push(p),
}));

import { LeaseModal, LeaseModalContent } from './LeaseModal';

beforeAll(() => i18next.use(initReactI18next).init({ lng: 'en', defaultNS: 'translations', resources: { en: { translations: english } } }));
afterEach(() => {
  cleanup();
  queryClient.clear();
});

test.each([
  // staked, leased, typed: the hint names, the field then holds, and the tier after the lease
  ['2744.19131408', '0', '', '256', '255.80868592', '3'],
  ['2000.1', '999.7', '', '1', '0.2', '3'],
  ['2000', '0', '300', '700', '1000', '3'],
])(
  'staked %s and leased %s, %s typed: the hint asks %s more and fills %s, reaching tier %s',
  (staked, leased, typed, asked, filled, tier) => {
    useAppStore.setState({
      userTier: 'premium',
      userTierName: 'premium_1',
      accountLimits: { effective_qrn_stakes: staked, leased_qrn: leased } as never,
    });
    queryClient.setQueryData(['leaseOptions'], { options: [{ duration_days: 30, annual_rate: 12 }], incentives: 9 });
    render(
      <QueryClientProvider client={queryClient}>
        <TooltipProvider>
          <LeaseModalContent onDone={() => {}} />
        </TooltipProvider>
      </QueryClientProvider>,
    );
    const field = screen.getByTestId<HTMLInputElement>('lease-amount');
    if (typed) fireEvent.change(field, { target: { value: typed } });
    const hint = screen.getByTestId('lease-next-tier-hint');
    expect(hint.textContent).toContain(`An additional ${asked} QRN is required`);
    fireEvent.click(hint);
    expect(field.value).toBe(filled);
    expect(screen.getByTestId('tier-number-after').textContent).toBe(tier);
  },
);

test('a dialog closed while the wallet asks sends no lease, whenever the wallet signs', async () => {
  sent.length = 0;
  wallet.prompts = 0;
  useAppStore.setState({
    userTier: 'premium',
    userTierName: 'premium_1',
    accountLimits: { effective_qrn_stakes: '2000', leased_qrn: '0' } as never,
  });
  queryClient.setQueryData(['leaseOptions'], { options: [{ duration_days: 30, annual_rate: 12 }], incentives: 9 });
  render(
    <QueryClientProvider client={queryClient}>
      <TooltipProvider>
        <LeaseModal />
      </TooltipProvider>
    </QueryClientProvider>,
  );
  fireEvent.click(screen.getByTestId('lease-open'));
  fireEvent.change(screen.getByTestId('lease-amount'), { target: { value: '10000' } });
  fireEvent.click(screen.getByTestId('lease-pay'));
  await waitFor(() => expect(wallet.prompts).toBe(1));
  fireEvent.click(screen.getByTestId('modal-close-button'));
  await waitFor(() => expect(screen.queryByTestId('lease-form')).toBeNull());
  await act(async () => wallet.answer('0xsig'));
  await act(() => new Promise((resolve) => setTimeout(resolve, 50)));
  expect(sent).toEqual([]);
  // Opened again, the dialog's own send goes.
  fireEvent.click(screen.getByTestId('lease-open'));
  fireEvent.change(screen.getByTestId('lease-amount'), { target: { value: '10000' } });
  fireEvent.click(screen.getByTestId('lease-pay'));
  await waitFor(() => expect(wallet.prompts).toBe(2));
  await act(async () => wallet.answer('0xsig'));
  await waitFor(() =>
    expect(sent).toEqual([expect.objectContaining({ signature: '0xsig', leaseAmountBase: '1000000000000', durationDays: 30 })]),
  );
});
