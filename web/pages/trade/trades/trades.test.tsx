// @vitest-environment jsdom
import { act, render, screen } from '@testing-library/react';
import { useAppStore } from '../../../core/store';
import { selectOrderBookMetas } from '../../../core/selectors/marketSelectors';
import { useLayoutStore } from '../../../core/preferences/layout/layoutStore';
import { BookTradesPanel, OrderBookContainer, TradesContainer } from './BookTradesPanel';
import { TradesList } from './TradesList';
import { explorerLogPath, tradeRowKeys, visibleTrades } from './tradeRows';

const opened = vi.hoisted(() => [] as string[]);
vi.mock('../../../app/desktop', async (original) => ({
  ...(await original<typeof import('../../../app/desktop')>()),
  openExternalLink: (address: string) => opened.push(address),
}));

const initial = useAppStore.getState();
const eth = Object.values(selectOrderBookMetas(initial)).find((m) => m.symbol === 'ETH')!;
const spot = Object.values(selectOrderBookMetas(initial)).find((m) => m.market_type === 'spot' && m.status === 'active')!;
const trade = (i: number, size: number, is_maker_ask: boolean) => ({
  trade_id: i,
  tx_hash: `0x${i.toString(16)}`,
  timestamp: 1_700_000_000_000 + i,
  is_maker_ask,
  size,
  price: 3000,
});

afterEach(() => useAppStore.setState(initial, true));

describe('trade rows', () => {
  test('"asks" keeps sells (resting bid), "bids" keeps buys, at most 50 in store order', () => {
    const trades = Array.from({ length: 80 }, (_, i) => trade(i, 1, i % 2 === 0));
    expect(visibleTrades(trades, 'all')).toHaveLength(50);
    expect(visibleTrades(trades, 'all')[0].trade_id).toBe(0);
    expect(visibleTrades(trades, 'asks').every((t) => !t.is_maker_ask)).toBe(true);
    expect(
      visibleTrades(trades, 'bids')
        .map((t) => t.trade_id)
        .slice(0, 3),
    ).toEqual([0, 2, 4]);
    expect(visibleTrades(null, 'all')).toEqual([]);
  });

  test('a row opens its log in the explorer through the link opener (the web edition from the shell)', () => {
    useAppStore.setState({ currentMarketId: eth.market_id, trades: [trade(171, 1, true)] as never });
    render(<TradesList selectedSide="all" isLiquidationSelected={false} />);
    screen.getByTestId('trade-row').click();
    expect(opened).toEqual(['/explorer/logs/0xab']);
  });

  test('row keys follow the trade: a new trade on top leaves the keys below as they were, a repeat gets its own', () => {
    const older = [trade(2, 1, true), trade(1, 1, false)];
    expect(tradeRowKeys([trade(3, 1, true), ...older]).slice(1)).toEqual(tradeRowKeys(older));
    expect(tradeRowKeys([trade(3, 1, true), trade(3, 1, true), { trade_id: undefined as never, tx_hash: '0xff' }])).toEqual([
      '3',
      '3#1',
      '0xff',
    ]);
  });

  test('only hex hashes open the explorer', () => {
    expect(explorerLogPath('0xabc123')).toBe('/explorer/logs/0xabc123');
    expect(explorerLogPath('abc')).toBe('/explorer/logs/abc');
    for (const bad of ['../../settings', 'ab/cd', 'x?y=1', '', null, 5]) expect(explorerLogPath(bad)).toBeNull();
  });

  test('the size threshold hides trades at or below it, and an empty filtered list says so', () => {
    useAppStore.setState({
      currentMarketId: eth.market_id,
      perpsOrderBookMetas: { ...initial.perpsOrderBookMetas, [eth.market_id]: { ...eth, size_decimals: 2 } },
      trades: [trade(1, 5, true), trade(2, 5.01, false)] as never,
      preferences: { ...initial.preferences, marketTradesFilterBy: { [eth.market_id]: 500 } },
    });
    const { unmount } = render(<TradesList selectedSide="all" isLiquidationSelected={false} />);
    expect(screen.getAllByTestId('trade-row').map((r) => r.children[1].textContent)).toEqual(['5.01']);
    unmount();
    useAppStore.setState({ trades: [trade(1, 5, true)] as never });
    render(<TradesList selectedSide="all" isLiquidationSelected={false} />);
    expect(screen.getByTestId('trades-empty')).toBeInTheDocument();
  });
});

test('a liquidations choice kept from a perpetual market shows the trades of a spot market', () => {
  useAppStore.setState({
    currentMarketId: eth.market_id,
    trades: [trade(1, 1, true)] as never,
    liquidationTrades: [trade(2, 2, false)] as never,
  });
  const { rerender } = render(<TradesList selectedSide="all" isLiquidationSelected />);
  expect(screen.getAllByTestId('trade-row').map((r) => r.children[1].textContent)).toEqual([expect.stringMatching(/^2/)]);
  act(() =>
    useAppStore.setState({ currentMarketId: spot.market_id, trades: [trade(3, 3, true)] as never, liquidationTrades: [] as never }),
  );
  rerender(<TradesList selectedSide="all" isLiquidationSelected />);
  expect(screen.getByText('time')).toBeInTheDocument();
  expect(screen.getAllByTestId('trade-row').map((r) => r.children[1].textContent)).toEqual([expect.stringMatching(/^3/)]);
});

test.each([
  ['tab', () => <BookTradesPanel />],
  [
    'stacked',
    () => (
      <>
        <OrderBookContainer />
        <TradesContainer />
      </>
    ),
  ],
  [
    'large',
    () => (
      <>
        <OrderBookContainer />
        <TradesContainer />
      </>
    ),
  ],
] as const)('arrangement %s shows exactly one layout selector', (arrangement, View) => {
  useAppStore.setState({ currentMarketId: eth.market_id });
  useLayoutStore.setState((s) => ({ layoutPreferences: { ...s.layoutPreferences, orderBookTradesLayout: arrangement } }));
  render(<View />);
  expect(screen.getAllByTestId('layout-selector')).toHaveLength(1);
});
