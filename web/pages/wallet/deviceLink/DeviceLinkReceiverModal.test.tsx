// @vitest-environment jsdom
// The receiving device: wrong code, expired link, the account shown before anything is written.
import 'fake-indexeddb/auto';
import { act, fireEvent, render, screen, waitFor } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { readStoredSignature, writeStoredSignature } from '../../../core/storage/signatureVault';
import { useAppStore } from '../../../core/store';
import { DeviceLinkReceiverModal } from './DeviceLinkReceiverModal';
import { makeDeviceLinkToken } from './deviceLinkToken';
import { acceptDeviceLink } from './acceptDeviceLink';

vi.mock('react-i18next', () => ({ useTranslation: () => ({ t: (k: string) => k }) }));

const CODE = 'Qx7kP2mN9z';
const ADDRESS = '0x7E5F4552091A69125d5DfCb7b8C2659029395Bdf';
const link = (t = Math.floor(Date.now() / 1000), accountIndex = 42) =>
  makeDeviceLinkToken(
    { l1Address: ADDRESS, accountIndex, seed: `seed-${accountIndex}`, pk: 'ab'.repeat(40), code: CODE, salt: 'f'.repeat(64) },
    () => t,
  );

function type(code: string) {
  const boxes = screen.getAllByRole('textbox');
  code.split('').forEach((c, i) => fireEvent.change(boxes[i], { target: { value: c } }));
}

beforeEach(() => {
  localStorage.clear();
  useAppStore.getState().setPreference('mobileLoginL1Address', '');
  useAppStore.setState({ accountIndex: 0, accountExistence: 'NoWallet' });
});
afterEach(() => vi.useRealTimers());

describe('device-link receiver', () => {
  it('a wrong code shows the invalid text, keeps the characters and writes nothing', async () => {
    render(<DeviceLinkReceiverModal link={await link()} onClose={() => {}} />);
    expect(document.documentElement).toHaveClass('modal-open');
    type('Qx7kP2mN9Z');
    expect(await screen.findByTestId('device-link-error', {}, { timeout: 10_000 })).toHaveTextContent(
      'qr_login_invalid_password_or_login_link',
    );
    expect(
      screen
        .getAllByRole('textbox')
        .map((b) => (b as HTMLInputElement).value)
        .join(''),
    ).toBe('Qx7kP2mN9Z');
    expect(localStorage.getItem('signature_v5')).toBeNull();
    expect(useAppStore.getState().preferences.mobileLoginL1Address).toBe('');
  }, 20_000);

  it('an expired link shows the expiry text', async () => {
    render(<DeviceLinkReceiverModal link={await link(Math.floor(Date.now() / 1000) - 121)} onClose={() => {}} />);
    type(CODE);
    expect(await screen.findByTestId('device-link-error', {}, { timeout: 10_000 })).toHaveTextContent('qr_login_link_expired');
  }, 20_000);

  it('shows the account’s address first and takes the session over only on confirmation', async () => {
    const onClose = vi.fn();
    render(<DeviceLinkReceiverModal link={await link()} onClose={onClose} />);
    type(CODE);
    const shown = await screen.findByTestId('device-link-account', {}, { timeout: 10_000 });
    expect(shown).toHaveTextContent('0x7E5F...5Bdf');
    expect(localStorage.getItem('signature_v5')).toBeNull();
    expect(localStorage.getItem('lastAccountIndex')).toBeNull();

    vi.useFakeTimers({ shouldAdvanceTime: true });
    fireEvent.click(screen.getByTestId('device-link-confirm'));
    await waitFor(() => expect(useAppStore.getState().accountIndex).toBe(42));
    expect(useAppStore.getState().accountExistence).toBe('Deciding');
    expect(useAppStore.getState().preferences.mobileLoginL1Address).toBe(ADDRESS);
    expect(localStorage.getItem('lastAccountIndex')).toBe('42');
    expect(await readStoredSignature()).toEqual({ found: true, value: { '42': { pk: 'ab'.repeat(40), seed: 'seed-42' } } });
    window.history.replaceState(null, '', '/trade/ETH/?x=1#d=token');
    await act(() => vi.advanceTimersByTimeAsync(5_000));
    expect(onClose).toHaveBeenCalled();
    expect(window.location.href).toBe(`${window.location.origin}/trade/ETH/`);
  }, 20_000);
});

describe('accepting a link', () => {
  it('replaces only its own account’s stored key', async () => {
    await writeStoredSignature({ '7': { pk: 'pk7', seed: 'seed7' }, '42': { pk: 'old', seed: 'old' } });
    await acceptDeviceLink({ l1Address: ADDRESS, accountIndex: 42, seed: 'new', pk: 'newpk' });
    expect(await readStoredSignature()).toEqual({
      found: true,
      value: { '7': { pk: 'pk7', seed: 'seed7' }, '42': { pk: 'newpk', seed: 'new' } },
    });
  });
});
