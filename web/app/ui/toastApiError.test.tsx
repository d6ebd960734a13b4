// @vitest-environment jsdom
import { act, fireEvent, render, screen } from '@testing-library/react';
import { apiErrorKeys } from '../../trading/errors/apiErrorKeys';
import { useAppStore } from '../../core/store';
import { initTexts, texts } from '../i18n/i18n';
import { useAnnouncementQueue } from './announcementQueue';
import { toastApiError } from './toastApiError';
import { Toaster } from './Toaster';

beforeAll(() => initTexts({ urlTemplate: undefined }));

describe('toastApiError', () => {
  test.each([
    [{ code: 52002, message: 'tier' }, undefined, 'Switch to premium tier.', 'showAccountTierSwitch'],
    [{ code: 21613, message: 'margin' }, undefined, 'Update margin mode', 'showMarginModeModal'],
  ] as const)('%o offers its action', async (error, fallback, actionText, flag) => {
    render(<Toaster />);
    await act(() => toastApiError(error, fallback));
    const action = await screen.findByRole('button', { name: actionText });
    fireEvent.click(action);
    expect(useAppStore.getState()[flag]).toBe(true);
  });

  test.each([
    [{ code: 21104, message: 'bad nonce' }, 'tos_modal_cta', 'Invalid nonce'],
    [{ code: 99999, message: 'new' }, 'tos_modal_cta', 'Accept and Continue'],
    [null, undefined, 'Something went wrong. Please try again later.'],
  ])('%o shows its message as the title', async (error, fallback, title) => {
    render(<Toaster />);
    await act(() => toastApiError(error, fallback));
    expect(await screen.findByText(title)).toBeInTheDocument();
  });
});

test('every exchange error code has an English text', () => {
  const missing = Object.values(apiErrorKeys).filter((key) => !texts.exists(key, { lng: 'en' }));
  expect(missing).toEqual([]);
});

test('the announcement queue keeps one copy per id, oldest first', () => {
  const { enqueue, dismiss } = useAnnouncementQueue.getState();
  enqueue({ id: 1, title: 'a' });
  enqueue({ id: 2, title: 'b' });
  enqueue({ id: 1, title: 'a again' });
  expect(useAnnouncementQueue.getState().announcements.map((a) => a.title)).toEqual(['a', 'b']);
  dismiss(1);
  expect(useAnnouncementQueue.getState().announcements.map((a) => a.id)).toEqual([2]);
});
