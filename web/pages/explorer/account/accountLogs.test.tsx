// @vitest-environment jsdom
// The account's logs table with answers that do not all read: the page keeps showing what does.
import { QueryClient, QueryClientProvider } from '@tanstack/react-query';
import { render, renderHook, screen, waitFor } from '@testing-library/react';
import type { ReactNode } from 'react';
import { MemoryRouter } from 'react-router';
import { expect, test, vi } from 'vitest';
import { JsonApiResponse } from '../../../api/runtime/jsonApiResponse';
import english from '../../../app/i18n/resources/en/translations.json';
import { convertList } from '../../../api/explorer/schema';

vi.mock('react-i18next', () => ({
  useTranslation: () => ({ t: (key: string) => (english as unknown as Record<string, string>)[key] ?? key }),
}));
vi.mock('../../../app/ui/responsive', () => ({ useResponsive: () => ({ isMobile: true, isTablet: false }) }));
const answers: unknown[][] = [];
const offsets: number[] = [];
vi.mock('../../../api/explorer', async (real) => ({
  ...(await real<object>()),
  explorerAccountsApi: {
    accountsParamLogsGetRaw: async (p: { offset: number }) => {
      offsets.push(p.offset);
      const body = answers.shift() ?? [];
      return new JsonApiResponse(new Response(JSON.stringify(body)), (json) => convertList('ExplorerLog', json));
    },
  },
}));
const { AccountLogsTable } = await import('./AccountLogsTable');
const { useAccountLogs } = await import('./accountQueries');

const log = (hash: unknown) => ({
  hash,
  pubdata: { l2_transfer_pubdata: { usdc_amount: 1 } },
  pubdata_type: 'L2Transfer',
  status: 'executed',
  time: 1_700_000_000,
});
const wrap = ({ children }: { children: ReactNode }) => (
  <QueryClientProvider client={new QueryClient({ defaultOptions: { queries: { retry: false } } })}>
    <MemoryRouter>{children}</MemoryRouter>
  </QueryClientProvider>
);
const page = [log('0x1234567890abcdef'), log(12345), log({ nested: true }), 'junk', null, { ...log('0xbad'), pubdata: 'text' }];

test('a log whose hash is not text is a row of "-"; one that does not read drops out; the rest stay', async () => {
  answers.push(page);
  render(<AccountLogsTable param="7" />, { wrapper: wrap });
  await waitFor(() => expect(screen.getAllByTestId('account-log-hash')).toHaveLength(3));
  expect(screen.getAllByTestId('account-log-hash').map((e) => e.textContent)).toEqual(['0x1234...cdef', '-', '-']);
  expect(screen.getAllByTestId('account-log-type').map((e) => e.textContent)).toEqual(['L2 Transfer', 'L2 Transfer', 'L2 Transfer']);
});

test('a full page counts the logs as sent, also those that dropped out, and the next page follows', async () => {
  offsets.length = 0;
  answers.push([...Array.from({ length: 18 }, (_, i) => log(`0x${i}`)), 'junk', { ...log('0xbad'), pubdata: 'text' }], [log('0xlast')]);
  const { result } = renderHook(() => useAccountLogs('7', ['L2Transfer']), { wrapper: wrap });
  await waitFor(() => expect(result.current.data?.pages).toHaveLength(1));
  expect(result.current.data?.pages[0].logs).toHaveLength(18);
  expect(result.current.hasNextPage).toBe(true);
  await result.current.fetchNextPage();
  expect(offsets).toEqual([0, 20]);
});
