// @vitest-environment jsdom
import { act, render } from '@testing-library/react';
import { createMemoryRouter, RouterProvider, Outlet } from 'react-router';
import { useAppStore } from '../../../core/store';
import { selectOrderBookMetas } from '../../../core/selectors/marketSelectors';
import { BlockHeightPill } from '../blockHeight/BlockHeightPill';
import { DocumentTitle } from './DocumentTitle';
import { useRouteSymbol } from './useRouteSymbol';

function RouteSymbolProbe() {
  return <span data-testid="symbol">{useRouteSymbol()}</span>;
}

// The title sits at the root, above the page's own route, as the frame mounts it.
function mount(path: string) {
  const root = {
    element: (
      <>
        <DocumentTitle />
        <RouteSymbolProbe />
        <Outlet />
      </>
    ),
  };
  const router = createMemoryRouter(
    [
      {
        ...root,
        children: [
          { path: '/trade/:symbol', element: <div /> },
          { path: '/portfolio', element: <div /> },
          { path: '/', element: <div /> },
        ],
      },
    ],
    { initialEntries: [path] },
  );
  return render(<RouterProvider router={router} />);
}

const perp = () => Object.values(selectOrderBookMetas(useAppStore.getState())).find((m) => m.market_type === 'perp')!;

beforeEach(() => {
  document.title = 'before';
  useAppStore.setState({ currentMarketId: -1, perpsMarketsStats: {}, height: null });
});

test.each([
  ['/trade/ETH_USDC', 'ETH/USDC'],
  ['/trade/BTC', 'BTC'],
  ['/portfolio', ''],
])('the route symbol of %s is "%s"', async (path, expected) => {
  const view = mount(path);
  await act(async () => {});
  expect(view.getByTestId('symbol').textContent).toBe(expected);
});

test('a trade page shows the product name until its market has a price, then the price first', async () => {
  const market = perp();
  useAppStore.setState({ currentMarketId: market.market_id });
  mount(`/trade/${market.symbol}`);
  await act(async () => {});
  expect(document.title).toBe('Quorlin');

  act(() => useAppStore.setState({ perpsMarketsStats: { [market.market_id]: { mark_price: 0 } } }));
  expect(document.title).toBe('Quorlin');

  act(() => useAppStore.setState({ perpsMarketsStats: { [market.market_id]: { mark_price: 2345.5 } } }));
  expect(document.title).toMatch(new RegExp(`^2,345\\.5\\d* • ${market.symbol} • Quorlin$`));
});

test('other pages set the product name', async () => {
  mount('/portfolio');
  await act(async () => {});
  expect(document.title).toBe('Quorlin');
});

test('the block pill is absent before the first height, then shows it', () => {
  const view = render(<BlockHeightPill />);
  expect(view.queryByTestId('block-height-pill')).toBeNull();
  act(() => useAppStore.setState({ height: 4821 }));
  expect(view.getByTestId('block-height-pill').textContent).toContain('4821');
});
