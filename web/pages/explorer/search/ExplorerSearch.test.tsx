// @vitest-environment jsdom
// The search field's own behaviour: what one answer, several answers and a failure do.
import { QueryClient, QueryClientProvider } from '@tanstack/react-query';
import { render, screen, waitFor } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { MemoryRouter, Route, Routes, useLocation } from 'react-router';
import { beforeEach, describe, expect, test, vi } from 'vitest';
import english from '../../../app/i18n/resources/en/translations.json';
import type { ExplorerSearchResult } from '../../../api/explorer';

vi.mock('react-i18next', () => ({
  useTranslation: () => ({ t: (key: string) => (english as unknown as Record<string, string>)[key] ?? key }),
}));
const searchGet = vi.fn<(p: { q: string }) => Promise<ExplorerSearchResult[]>>();
vi.mock('../../../api/explorer', () => ({ explorerSearchApi: { searchGet: (p: { q: string }) => searchGet(p) } }));
const { ExplorerSearch } = await import('./ExplorerSearch');

function Where() {
  return <span data-testid="where">{useLocation().pathname}</span>;
}

function mount() {
  render(
    <QueryClientProvider client={new QueryClient()}>
      <MemoryRouter initialEntries={['/explorer']}>
        <ExplorerSearch />
        <Routes>
          <Route path="*" element={<Where />} />
        </Routes>
      </MemoryRouter>
    </QueryClientProvider>,
  );
  return userEvent.setup();
}

async function submit(user: ReturnType<typeof userEvent.setup>, text: string) {
  await user.type(screen.getByRole('textbox'), text);
  await user.keyboard('{Enter}');
}

const block = { type: 'block', block: { block_number: 1234, logs: [], markets: [] } } as ExplorerSearchResult;

beforeEach(() => {
  searchGet.mockReset();
});

describe('the explorer search', () => {
  test('one block result opens that block, and the blanks around a number are not sent', async () => {
    searchGet.mockResolvedValue([block]);
    const user = mount();
    await submit(user, '  1234 ');
    await waitFor(() => expect(screen.getByTestId('where').textContent).toBe('/explorer/blocks/1234'));
    expect(searchGet).toHaveBeenCalledWith({ q: '1234' });
  });

  test('one block result without its block changes nothing', async () => {
    searchGet.mockResolvedValue([{ type: 'block' }]);
    const user = mount();
    await submit(user, '77');
    await waitFor(() => expect(searchGet).toHaveBeenCalled());
    expect(screen.getByTestId('where').textContent).toBe('/explorer');
    expect(screen.queryByTestId('explorer-search-results')).toBeNull();
  });

  test('two results open a list whose account row opens the account', async () => {
    searchGet.mockResolvedValue([block, { type: 'account' }]);
    const user = mount();
    await submit(user, '1234');
    await user.click(await screen.findByRole('button', { name: 'Account: 1234' }));
    expect(screen.getByTestId('where').textContent).toBe('/explorer/accounts/1234');
  });

  test.each([
    ['an empty answer', false],
    ['a failure', true],
  ])('%s reads "No Results Found" until Backspace closes it', async (_, fails) => {
    searchGet.mockImplementation(async () => {
      if (fails) throw new TypeError('Failed to fetch');
      return [];
    });
    const user = mount();
    await submit(user, 'abc');
    expect((await screen.findByTestId('explorer-search-results')).textContent).toBe('No Results Found');
    await user.keyboard('{Backspace}');
    await waitFor(() => expect(screen.queryByTestId('explorer-search-results')).toBeNull());
  });

  test('blanks alone send nothing', async () => {
    const user = mount();
    await submit(user, '   ');
    expect(searchGet).not.toHaveBeenCalled();
  });
});
