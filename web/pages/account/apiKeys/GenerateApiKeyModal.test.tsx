// @vitest-environment jsdom
import { cleanup, fireEvent, render, screen, waitFor } from '@testing-library/react';
import i18next from 'i18next';
import { useState } from 'react';
import { initReactI18next } from 'react-i18next';
import { afterEach, beforeAll, expect, test, vi } from 'vitest';
import english from '../../../app/i18n/resources/en/translations.json';

vi.mock('../../../tx', () => ({
  createApiKey: vi.fn(async () => {
    throw new Error('Failed to sign message');
  }),
  registerApiKey: vi.fn(),
  setMakerOnlyApiKeys: vi.fn(),
  setRegisteredCache: vi.fn(),
}));
vi.mock('../../../app/session/walletHooks', () => ({ useSignMessage: () => async () => '0xsig' }));
vi.mock('../../../app/session/checkStoredKey', () => ({ recheckStoredKey: vi.fn(async () => true) }));
vi.mock('../../../app/session/sessionKeys', () => ({ replaceAccountKey: vi.fn() }));
vi.mock('../../../app/ui/toastApiError', () => ({ toastApiError: vi.fn() }));
vi.mock('../../../stream/queries/accountQueries', () => ({
  useApiKeys: () => ({
    data: [
      { api_key_index: 0, public_key: '0xaa' },
      { api_key_index: 5, public_key: '0xbb' },
    ],
  }),
  useMakerOnlyApiKeys: () => ({ data: [] }),
}));

import { createApiKey } from '../../../tx';
import { toastApiError } from '../../../app/ui/toastApiError';
import { TooltipProvider } from '../../../app/ui/Tooltip';
import { GenerateApiKeyModal } from './GenerateApiKeyModal';

beforeAll(() => i18next.use(initReactI18next).init({ lng: 'en', defaultNS: 'translations', resources: { en: { translations: english } } }));
afterEach(() => {
  cleanup();
  vi.clearAllMocks();
});

test.each([
  ['a refresh of slot 5', 5],
  ['a new key', null],
])('a failed step on %s shows the error and closes the dialog', async (_what, fixedSlot) => {
  function Page() {
    const [open, setOpen] = useState(true);
    return (
      <TooltipProvider>
        <GenerateApiKeyModal open={open} fixedSlot={fixedSlot} onClose={() => setOpen(false)} />
      </TooltipProvider>
    );
  }
  render(<Page />);
  if (fixedSlot === null) fireEvent.click(screen.getByTestId('generate-api-key-submit'));
  await waitFor(() => expect(toastApiError).toHaveBeenCalled());
  await waitFor(() => expect(screen.queryByTestId('generate-api-key-modal')).toBeNull());
  expect(createApiKey).toHaveBeenCalledTimes(1);
});
