// @vitest-environment jsdom
import { QueryClientProvider } from '@tanstack/react-query';
import { fireEvent, render, screen, waitFor } from '@testing-library/react';
import { beforeEach, describe, expect, it, vi } from 'vitest';
import { TooltipProvider } from '../../ui/Tooltip';
import type { AccountExistence } from '../../../trading/orderModel/accountEnums';
import { queryClient } from '../../../core/queryClient';
import { useAppStore } from '../../../core/store';
import { provideWalletServices } from '../walletServices';
import { ActionButtonBlocker } from './ActionButtonBlocker';
import { AuthGate } from './AuthGate';
import { analytics } from '../../analytics';

vi.mock('react-i18next', () => ({ useTranslation: () => ({ t: (k: string) => k }) }));
// The wallet list opens once the wallet layer runs; this build has no login kit.
vi.mock('../walletLayer', async (original) => ({
  ...(await original<typeof import('../walletLayer')>()),
  loadWalletLayer: async () => ({}),
}));

provideWalletServices({ DepositButton: ({ text }) => <button type="button">deposit:{text ?? 'deposit'}</button> });

function show(state: AccountExistence, restricted = false) {
  queryClient.setQueryData(['geoLocation'], restricted);
  useAppStore.setState({ accountExistence: state, l1Address: '0xabc' });
  return render(
    <QueryClientProvider client={queryClient}>
      <TooltipProvider>
        <ActionButtonBlocker>
          <button type="button">Place order</button>
        </ActionButtonBlocker>
      </TooltipProvider>
    </QueryClientProvider>,
  );
}

beforeEach(() => {
  queryClient.clear();
  localStorage.clear();
  useAppStore.setState({ showOnboarding: false, showWalletOptions: false });
});

describe('action button blocker', () => {
  it.each<[AccountExistence, string | null, string | null]>([
    ['NoWallet', 'connect_wallet_to_trade', null],
    ['ShouldDeposit', null, 'deposit:create_account'],
    ['DepositInProgress', null, 'deposit:deposit_in_progress'],
    ['Exists', 'Place order', null],
  ])('%s shows %s', (state, button, deposit) => {
    show(state);
    if (button) expect(screen.getByText(button)).toBeInTheDocument();
    expect(screen.queryByText('Place order') !== null).toBe(state === 'Exists');
    if (deposit) expect(screen.getByText(deposit)).toBeVisible();
  });

  it('keeps the deposit button mounted but hidden while creating or authenticating', () => {
    show('Creating');
    expect(screen.getByTestId('blocker-deposit')).not.toBeVisible();
    expect(screen.getByTestId('blocker-creating')).toBeDisabled();
  });

  it('connect opens the wallet list, reported under the catalogue name', async () => {
    const sent = vi.spyOn(analytics, 'track');
    show('NoWallet');
    fireEvent.click(screen.getByTestId('blocker-connect'));
    await waitFor(() => expect(useAppStore.getState().showWalletOptions).toBe(true));
    expect(sent).toHaveBeenCalledWith('Connect Wallet Button Clicked', { source: 'action_button' });
    sent.mockRestore();
  });

  it('KeysDontMatch offers authenticate, which opens the dialog, reported under the catalogue name', () => {
    const sent = vi.spyOn(analytics, 'track');
    show('KeysDontMatch');
    fireEvent.click(screen.getByTestId('blocker-authenticate'));
    expect(useAppStore.getState().showOnboarding).toBe(true);
    expect(sent).toHaveBeenCalledWith('Authenticate Button Clicked', { source: 'action_button' });
    sent.mockRestore();
  });

  it('renders nothing at all in a restricted region', () => {
    const { container } = show('Exists', true);
    expect(container).toBeEmptyDOMElement();
  });

  it('a referral code changes the connect text', () => {
    localStorage.setItem('referralCode', 'FRIEND');
    show('NoWallet');
    expect(screen.getByTestId('blocker-connect')).toHaveTextContent('connect_wallet_to_use_referral_code');
  });
});

describe('auth gate', () => {
  it('renders nothing while deciding and the children once the account exists', () => {
    useAppStore.setState({ accountExistence: 'Deciding' });
    const { container, rerender } = render(
      <AuthGate>
        <p>positions</p>
      </AuthGate>,
    );
    expect(container).toBeEmptyDOMElement();
    useAppStore.setState({ accountExistence: 'Exists' });
    rerender(
      <AuthGate>
        <p>positions</p>
      </AuthGate>,
    );
    expect(screen.getByText('positions')).toBeInTheDocument();
  });
});
