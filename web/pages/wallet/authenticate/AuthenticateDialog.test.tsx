// @vitest-environment jsdom
// The dialog around the run: who may start it, cancelling, and the L1 retry.
import 'fake-indexeddb/auto';
import { QueryClientProvider } from '@tanstack/react-query';
import { act, fireEvent, render, screen, waitFor } from '@testing-library/react';
import { beforeEach, describe, expect, it, vi } from 'vitest';
import { TooltipProvider } from '../../../app/ui/Tooltip';
import { queryClient } from '../../../core/queryClient';
import { useAppStore } from '../../../core/store';
import { browserVaultKey, setVaultKeyStore } from '../../../core/storage';
import { CANCELED_SIGN_MESSAGE, isAccountRegistered, type CancelRef, type CreatedApiKey } from '../../../tx';
import type { AuthDeps } from '../../../app/session/authFlow';
import { AuthenticateDialog } from './AuthenticateModal';

vi.mock('react-i18next', () => ({ useTranslation: () => ({ t: (k: string) => k }) }));

const A = 31;
const ADDRESS = '0xabc';
const created = {
  success: true,
  pubKeySuccess: true,
  pk: 'ab'.repeat(40),
  body: 'Register…',
  seed: 's',
  nonce: 2,
  useL1: false,
} as CreatedApiKey;

function fakeDeps(over: Partial<AuthDeps> = {}): AuthDeps {
  return {
    createApiKey: vi.fn(async () => created),
    registerApiKey: vi.fn(async () => {}),
    isNewAccount: vi.fn(async () => false),
    switchToUnified: vi.fn(async () => {}),
    report: vi.fn(),
    track: vi.fn(),
    ...over,
  };
}

function show(deps: AuthDeps, withRecord = true) {
  if (withRecord) queryClient.setQueryData(['account', ADDRESS], [{ index: A, account_type: 0 }]);
  return render(
    <QueryClientProvider client={queryClient}>
      <TooltipProvider>
        <AuthenticateDialog deps={deps} signOut={async () => {}} />
      </TooltipProvider>
    </QueryClientProvider>,
  );
}

beforeEach(() => {
  localStorage.clear();
  queryClient.clear();
  useAppStore.setState({ accountIndex: A, l1Address: ADDRESS, showOnboarding: true });
});

describe('authenticate dialog', () => {
  it('runs from the main button and closes a second after success', async () => {
    vi.useFakeTimers({ shouldAdvanceTime: true });
    const deps = fakeDeps();
    show(deps);
    fireEvent.click(screen.getByTestId('auth-main'));
    await waitFor(() => expect(screen.getByTestId('auth-step-card')).toHaveAttribute('data-state', 'done'));
    expect(useAppStore.getState().showOnboarding).toBe(true);
    await act(() => vi.advanceTimersByTimeAsync(1_000));
    expect(useAppStore.getState().showOnboarding).toBe(false);
    vi.useRealTimers();
  });

  it('without an account record only the step card starts the flow', async () => {
    const deps = fakeDeps();
    show(deps, false);
    expect(screen.queryByTestId('auth-main')).toBeNull();
    expect(screen.getByRole('heading')).toHaveTextContent('create_account');
    fireEvent.click(screen.getByTestId('auth-step-card'));
    await waitFor(() => expect(screen.getByTestId('auth-step-card')).toHaveAttribute('data-state', 'done'));
    expect(deps.createApiKey).toHaveBeenCalled();
  });

  it('cancelling during the wallet prompt discards the signature that comes later', async () => {
    let sign!: () => void;
    const deps = fakeDeps({
      createApiKey: vi.fn(
        (args: { cancelRef: CancelRef }) =>
          new Promise<CreatedApiKey>((resolve, reject) => {
            // Like the real creation: the signature arrives, then the cancel flag is read.
            sign = () => (args.cancelRef.current ? reject(new Error(CANCELED_SIGN_MESSAGE)) : resolve(created));
          }),
      ),
    });
    show(deps);
    fireEvent.click(screen.getByTestId('auth-main'));
    fireEvent.click(await screen.findByTestId('auth-cancel'));
    await act(async () => sign());
    expect(deps.registerApiKey).not.toHaveBeenCalled();
    expect(screen.getByTestId('auth-step-card')).toHaveAttribute('data-state', 'idle');
    expect(screen.queryByTestId('auth-error')).toBeNull();
    expect(isAccountRegistered(A)).toBeUndefined();
  });

  it('after an "invalid signature" refusal the retry registers through Ethereum', async () => {
    const registerApiKey = vi.fn().mockRejectedValueOnce(new Error('invalid signature')).mockResolvedValueOnce(undefined);
    const deps = fakeDeps({ registerApiKey, createApiKey: vi.fn(async (a: { useL1: boolean }) => ({ ...created, useL1: a.useL1 })) });
    show(deps);
    fireEvent.click(screen.getByTestId('auth-main'));
    expect(await screen.findByTestId('auth-error')).toHaveTextContent('errors_generic_try_again');
    expect(screen.getByTestId('auth-l1-warning')).toHaveTextContent('need_eth_signature_hardware_wallet');
    expect(screen.getByTestId('auth-main')).toHaveTextContent('authenticate_using_l1');
    expect(screen.getByTestId('auth-disconnect')).toBeEnabled();
    fireEvent.click(screen.getByTestId('auth-main'));
    await waitFor(() => expect(screen.getByTestId('auth-step-card')).toHaveAttribute('data-state', 'done'));
    expect(registerApiKey).toHaveBeenCalledTimes(2);
    expect(registerApiKey.mock.calls[1][0]).toMatchObject({ useL1: true });
  });

  it('says so beside Remember Me when remembered keys last this session only', async () => {
    setVaultKeyStore({ kind: 'host', key: () => Promise.reject(new Error('No secret store answered')), forget: async () => {} });
    const { unmount } = show(fakeDeps());
    expect(await screen.findByRole('note')).toHaveTextContent('remember_me_session_only');
    unmount();
    setVaultKeyStore(browserVaultKey);
    show(fakeDeps());
    await act(async () => {});
    expect(screen.queryByTestId('remember-me-session-only')).toBeNull();
  });
});
