// @vitest-environment jsdom
import { QueryClientProvider } from '@tanstack/react-query';
import { act, renderHook, waitFor } from '@testing-library/react';
import type { ReactNode } from 'react';
import { afterEach, expect, test, vi } from 'vitest';
import { apiRegistry } from '../../../core/init/apiRegistry';
import { queryClient } from '../../../core/queryClient';
import { useCreateReadOnlyToken } from './readOnlyTokenQueries';

const SECRET = 'ro-token-5f3a9c0d1e2b4a6f';
const wrapper = ({ children }: { children: ReactNode }) => <QueryClientProvider client={queryClient}>{children}</QueryClientProvider>;
afterEach(() => queryClient.clear());

test('the created token text is gone from every cache once the dialog resets', async () => {
  const tokensCreate = vi.fn(async () => ({ token_id: 9, api_token: SECRET }));
  (apiRegistry as Record<string, unknown>).accountApi = { tokensCreate };
  const { result } = renderHook(() => useCreateReadOnlyToken(), { wrapper });
  act(() => result.current.mutate({ name: 'bot', expiryUnix: 1_800_000_000 }));
  await waitFor(() => expect(result.current.data?.api_token).toBe(SECRET));
  expect(tokensCreate).toHaveBeenCalledWith(expect.objectContaining({ sub_account_access: false, scopes: 'read.*' }));
  act(() => result.current.reset());
  const held = () =>
    queryClient
      .getMutationCache()
      .getAll()
      .some((m) => JSON.stringify(m.state.data ?? null).includes(SECRET));
  await waitFor(() => expect(held()).toBe(false));
});
