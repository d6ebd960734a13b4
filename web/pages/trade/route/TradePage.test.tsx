// @vitest-environment jsdom
import { act, render } from '@testing-library/react';
import { createMemoryRouter, RouterProvider } from 'react-router';
import { useAppStore } from '../../../core/store';
import { selectOrderBookMetas } from '../../../core/selectors/marketSelectors';
import { TradePage } from './TradePage';

// What the stream client held when the screen first rendered.
const screen = vi.hoisted(() => ({ heldMarket: [] as (number | null)[] }));
vi.mock('./TradeScreen', async () => {
  const { useStreamStore } = await import('../../../stream/connection/streamStore');
  return {
    TradeScreen: () => {
      screen.heldMarket.push(useStreamStore.getState().marketId);
      return <div data-testid="screen" />;
    },
  };
});

function mount(path: string) {
  const router = createMemoryRouter(
    [
      { path: '/trade/:symbol', element: <TradePage /> },
      { path: '/other', element: <div>other</div> },
    ],
    { initialEntries: [path] },
  );
  const view = render(<RouterProvider router={router} />);
  return { router, view, at: () => router.state.location.pathname + router.state.location.search };
}

test("the market's trades and book are asked for as the route binds it, before the screen renders", async () => {
  screen.heldMarket = [];
  const eth = Object.values(selectOrderBookMetas(useAppStore.getState())).find((m) => m.symbol === 'ETH')!;
  mount('/trade/ETH');
  await act(async () => {});
  expect(useAppStore.getState().currentMarketId).toBe(eth.market_id);
  expect(screen.heldMarket[0]).toBe(eth.market_id);
});

const symbols = () => Object.values(selectOrderBookMetas(useAppStore.getState())).map((m) => m.symbol);

beforeEach(() => {
  localStorage.clear();
  useAppStore.setState({ currentMarketId: -1 });
});

test('a first visit goes to the default market with the query kept', async () => {
  const expected = symbols().includes('QRN') ? 'QRN' : 'ETH';
  const { at } = mount('/trade/unknown?x=1');
  await act(async () => {});
  expect(at()).toBe(`/trade/${expected}?x=1`);
});

test('a stored symbol that is no longer listed falls back to the default and stores it', async () => {
  const expected = symbols().includes('QRN') ? 'QRN' : 'ETH';
  localStorage.setItem('lastSymbol', 'DELISTED');
  const { at } = mount('/trade/nope');
  await act(async () => {});
  expect(at()).toBe(`/trade/${expected}`);
  expect(localStorage.getItem('lastSymbol')).toBe(expected);
});

test('a stored last symbol wins over the default', async () => {
  const spot = symbols().find((s) => s.includes('/'))!;
  localStorage.setItem('lastSymbol', spot.replace('/', '_'));
  const { at } = mount('/trade/nope?x=1');
  await act(async () => {});
  expect(at()).toBe(`/trade/${spot.replace('/', '_')}?x=1`);
});

test('the scope binds the market, re-binds on a symbol change and unbinds when left', async () => {
  const metas = Object.values(selectOrderBookMetas(useAppStore.getState()));
  const eth = metas.find((m) => m.symbol === 'ETH')!;
  const spot = metas.find((m) => m.symbol.includes('/') && m.status === 'active')!;
  const { router } = mount('/trade/ETH');
  await act(async () => {});
  expect(useAppStore.getState().currentMarketId).toBe(eth.market_id);
  await act(() => router.navigate(`/trade/${spot.symbol.replace('/', '_')}`));
  expect(useAppStore.getState().currentMarketId).toBe(spot.market_id);
  await act(() => router.navigate('/other'));
  expect(useAppStore.getState().currentMarketId).toBe(-1);
});
