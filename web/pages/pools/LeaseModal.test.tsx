// @vitest-environment jsdom
import { QueryClientProvider } from '@tanstack/react-query';
import { cleanup, fireEvent, render, screen } from '@testing-library/react';
import i18next from 'i18next';
import { initReactI18next } from 'react-i18next';
import { afterEach, beforeAll, expect, test, vi } from 'vitest';
import english from '../../app/i18n/resources/en/translations.json';
import { TooltipProvider } from '../../app/ui/Tooltip';
import { queryClient } from '../../core/queryClient';
import { useAppStore } from '../../core/store/appStore';

vi.mock('../../stream/queries/accountQueries', () => ({ useAccountExists: () => true }));
vi.mock('../../app/session/walletHooks', () => ({ useSignMessage: () => vi.fn() }));

import { LeaseModalContent } from './LeaseModal';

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
    const field = screen.getByTestId('lease-amount') as HTMLInputElement;
    if (typed) fireEvent.change(field, { target: { value: typed } });
    const hint = screen.getByTestId('lease-next-tier-hint');
    expect(hint.textContent).toContain(`An additional ${asked} QRN is required`);
    fireEvent.click(hint);
    expect(field.value).toBe(filled);
    expect(screen.getByTestId('tier-number-after').textContent).toBe(tier);
  },
);
