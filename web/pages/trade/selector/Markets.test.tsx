// @vitest-environment jsdom
import { act, fireEvent, render, screen } from '@testing-library/react';
import { createMemoryRouter, RouterProvider } from 'react-router';
import { useAppStore } from '../../../core/store';
import { Markets } from './Markets';

const initial = useAppStore.getState();
afterEach(() => useAppStore.setState(initial, true));

function mount() {
  const router = createMemoryRouter([{ path: '*', element: <Markets /> }], { initialEntries: ['/trade/ETH?x=1'] });
  render(<RouterProvider router={router} />);
  return router;
}
const rows = () => screen.getAllByTestId('market-row');
const key = (k: string) => act(() => void fireEvent.keyDown(window, { key: k }));

test('keyboard: "f" on the last row favourites it and selects the row above; Enter opens the selected market', () => {
  // the spot list is short enough to walk to its end
  useAppStore.setState({
    showMarketSelector: true,
    preferences: { ...initial.preferences, favoriteMarkets: [], selectedMarketType: 'SPOT' },
  });
  const router = mount();
  const n = rows().length;
  for (let i = 0; i < n + 2; i++) key('ArrowDown');
  const last = rows()[n - 1].dataset.symbol!;
  expect(rows()[n - 1]).toHaveAttribute('aria-selected', 'true');
  key('f');
  const favourites = useAppStore.getState().preferences.favoriteMarkets;
  expect(favourites).toHaveLength(1);
  // favourites come first, so the favourite now heads the list; the selection moved up one place
  expect(rows()[0].dataset.symbol).toBe(last);
  expect(rows()[n - 2]).toHaveAttribute('aria-selected', 'true');
  const chosen = rows()[n - 2].dataset.symbol!;
  key('Enter');
  expect(router.state.location.pathname).toBe(`/trade/${chosen.replace('/', '_')}`);
  expect(router.state.location.search).toBe('?x=1');
  expect(useAppStore.getState().showMarketSelector).toBe(false);
});

test('"s" types inside the search field and focuses it from elsewhere', () => {
  mount();
  const search = screen.getByTestId<HTMLInputElement>('market-search');
  search.blur();
  key('s');
  expect(document.activeElement).toBe(search);
  fireEvent.keyDown(search, { key: 's' });
  fireEvent.change(search, { target: { value: 's' } });
  expect(search.value).toBe('s');
});

test('choosing spot while on RWA resets the category, and spot has no RWA tab', () => {
  useAppStore.setState({ preferences: { ...initial.preferences, selectedMarketType: 'PERPS', selectedMarketCategory: 'RWA' } });
  mount();
  fireEvent.click(screen.getByRole('button', { name: 'spot' }));
  expect(useAppStore.getState().preferences.selectedMarketCategory).toBe('ALL');
  expect(screen.getAllByRole('tab').map((t) => t.textContent)).not.toContain('rwa');
});
