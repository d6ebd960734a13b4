// @vitest-environment jsdom
import { act, render, screen } from '@testing-library/react';
import { Toaster } from '../../../app/ui/Toaster';
import { toast } from '../../../app/ui/toast';
import { useAppStore } from '../../../core/store';

let pending: Record<number, string> | undefined;
vi.mock('../../../app/funds/contracts/pendingBalance', () => ({ usePendingBalance: () => ({ data: pending }) }));

const { ClaimableFundsNotice } = await import('./ClaimableFundsNotice');

const settle = () => act(() => new Promise((r) => setTimeout(r, 50)));
const dismissed = () => useAppStore.getState().preferences.dismissedClaimAmounts;

describe('claimable-funds notice', () => {
  beforeEach(() => act(() => useAppStore.getState().setPreference('dismissedClaimAmounts', {})));
  afterEach(async () => {
    act(() => {
      toast.dismiss();
    });
    await act(() => new Promise((r) => setTimeout(r, 450)));
  });

  test('closing the card remembers the amount, so the same amount does not come back', async () => {
    pending = { 3: '100' };
    render(
      <>
        <Toaster />
        <ClaimableFundsNotice />
      </>,
    );
    await settle();
    await act(async () => screen.getByRole('button', { name: 'Close' }).click());
    await settle();
    expect(dismissed()).toEqual({ 3: 100 });
  });

  test('a card removed because the funds were claimed remembers nothing, so the next pending amount shows again', async () => {
    pending = { 3: '100' };
    const { rerender } = render(
      <>
        <Toaster />
        <ClaimableFundsNotice />
      </>,
    );
    await settle();
    expect(screen.getByTestId('claimable-funds-notice')).toBeInTheDocument();
    // Claimed from the withdraw dialog: the claim resets the asset's entry and the balance is gone.
    act(() => useAppStore.getState().setPreference('dismissedClaimAmounts', { 3: 0 }));
    pending = {};
    rerender(
      <>
        <Toaster />
        <ClaimableFundsNotice />
      </>,
    );
    await settle();
    await act(() => new Promise((r) => setTimeout(r, 450)));
    expect(dismissed()).toEqual({ 3: 0 });
    pending = { 3: '100' };
    rerender(
      <>
        <Toaster />
        <ClaimableFundsNotice />
      </>,
    );
    await settle();
    expect(screen.getByTestId('claimable-funds-notice')).toBeInTheDocument();
  });
});
