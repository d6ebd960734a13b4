// @vitest-environment jsdom
import { act, fireEvent, render, screen, within } from '@testing-library/react';
import { formatMarketPrice } from '../../../core/format/numberFormat';
import { useAppStore, type AppState } from '../../../core/store';
import { selectOrderBookMetas } from '../../../core/selectors/marketSelectors';
import { markFirstScreenDrawn } from '../../../app/startup/firstScreen';
import { OrderBookView } from './OrderBookView';

vi.mock('../../../app/startup/firstScreen', () => ({ markFirstScreenDrawn: vi.fn() }));

// Rows print their price with the grouping's trimmed digits (a third argument, which no other
// figure of the book passes): a call is one row drawn.
vi.mock('../../../core/format/numberFormat', async (importOriginal) => {
  const real = await importOriginal<typeof import('../../../core/format/numberFormat')>();
  return { ...real, formatMarketPrice: vi.fn(real.formatMarketPrice) };
});
const rowsDrawn = () => {
  const calls = vi.mocked(formatMarketPrice).mock.calls.filter((c) => c.length === 3);
  vi.mocked(formatMarketPrice).mockClear();
  return calls.map((c) => Number(c[0])).sort((a, b) => a - b);
};

const initial = useAppStore.getState();
const eth = Object.values(selectOrderBookMetas(initial)).find((m) => m.symbol === 'ETH')!;
const ID = eth.market_id;
const lv = (price: number, size: number) => ({ price, size });

function setUp({ grouping, book, orders = [] }: { grouping?: number; book: { asks: object[]; bids: object[] }; orders?: object[] }) {
  useAppStore.setState(
    {
      ...initial,
      perpsOrderBookMetas: { ...initial.perpsOrderBookMetas, [ID]: { ...eth, price_decimals: 2, size_decimals: 4 } },
      currentMarketId: ID,
      orderBook: book as never,
      accountIndex: 7,
      accounts: { 7: { activeOrders: { [ID]: orders } } } as never,
      preferences: {
        ...initial.preferences,
        orderBookGroupBy: grouping ? { [ID]: grouping } : {},
        orderbookFlashAnimation: true,
        orderType: 'market',
        obSetSize: false,
      },
    },
    true,
  );
}

const rows = (side: 'ask' | 'bid') =>
  screen.queryAllByTestId(`ob-${side}-row`).map((r) => ({
    price: within(r).getByTestId('ob-price').textContent,
    size: r.querySelector('.qt-ob-amount')?.textContent,
    own: within(r).queryByTestId('ob-own-order') !== null,
  }));

const book = {
  asks: [lv(3000.01, 1), lv(3000.5, 2), lv(3001, 0.5), lv(3001.2, 4)],
  bids: [lv(2999.99, 1.5), lv(2999.5, 1), lv(2998, 3)],
};
const orders = [
  { is_ask: true, price: 3000.5, remaining_base_amount: 0.2 },
  { is_ask: false, price: 2998, remaining_base_amount: 1 },
];

// A moved book reaches the rows two frames after its flush; the tests run the frames.
let frames: FrameRequestCallback[] = [];
const runFrame = () => {
  const due = frames;
  frames = [];
  for (const f of due) f(0);
};
beforeEach(() => {
  frames = [];
  vi.stubGlobal('requestAnimationFrame', (f: FrameRequestCallback) => frames.push(f));
});
afterEach(() => {
  vi.unstubAllGlobals();
  useAppStore.setState(initial, true);
});
/** A store update and the two frames after it. */
const painted = (update: Partial<AppState> | ((s: AppState) => Partial<AppState>)) =>
  act(() => {
    useAppStore.setState(update);
    runFrame();
    runFrame();
  });

test('grouping 100 at 2 decimals: asks step up, bids step down, prices without decimals, own orders marked', () => {
  setUp({ grouping: 100, book, orders });
  render(<OrderBookView selectedSide="all" isAmountInBase />);
  // asks run from the farthest level to the best, so the best sits on the spread
  expect(rows('ask')).toEqual([
    { price: '3,002', size: '4.0000', own: false },
    { price: '3,001', size: '3.5000', own: true },
  ]);
  expect(rows('bid')).toEqual([
    { price: '2,999', size: '2.5000', own: false },
    { price: '2,998', size: '3.0000', own: true },
  ]);
  expect(screen.getByTestId('ob-spread-pct').textContent).toBe(`${((0.02 / 3000.01) * 100).toFixed(3)}%`);
});

test('ungrouped book keeps every level and marks only the levels holding own orders', () => {
  setUp({ grouping: 1, book, orders });
  render(<OrderBookView selectedSide="all" isAmountInBase />);
  expect(rows('ask').map((r) => [r.price, r.own])).toEqual([
    ['3,001.20', false],
    ['3,001.00', false],
    ['3,000.50', true],
    ['3,000.01', false],
  ]);
  expect(
    rows('bid')
      .filter((r) => r.own)
      .map((r) => r.price),
  ).toEqual(['2,998.00']);
});

test('a crossed book shows a spread of 0; an empty side hides the spread but keeps the other side', () => {
  setUp({ book: { asks: [lv(100, 1)], bids: [lv(101, 1)] } });
  const { unmount } = render(<OrderBookView selectedSide="all" isAmountInBase />);
  expect(screen.getByTestId('ob-spread-pct').textContent).toBe('0.000%');
  unmount();
  setUp({ book: { asks: [], bids: [lv(101, 1)] } });
  render(<OrderBookView selectedSide="all" isAmountInBase />);
  expect(screen.queryByTestId('ob-spread')).toBeNull();
  expect(rows('bid')).toHaveLength(1);
});

test('new prices flash, the first rows and a regrouped book do not', () => {
  setUp({ book });
  render(<OrderBookView selectedSide="all" isAmountInBase />);
  expect(screen.queryAllByTestId('ob-flash')).toHaveLength(0);
  painted({ orderBook: { asks: [...book.asks, lv(3005, 1)], bids: book.bids } as never });
  const flashing = screen.queryAllByTestId('ob-flash').map((f) => f.closest('[data-price]')!.getAttribute('data-price'));
  expect(flashing).toEqual(['3005']);
  painted((s) => ({
    preferences: { ...s.preferences, orderBookGroupBy: { [ID]: 100 } },
    orderBook: { asks: [...book.asks, lv(3007, 1)], bids: book.bids } as never,
  }));
  expect(screen.queryAllByTestId('ob-flash')).toHaveLength(0);
});

test('a price click turns a market order into a limit at that price; a total click sets the size only when allowed', () => {
  setUp({ grouping: 1, book });
  render(<OrderBookView selectedSide="asks" isAmountInBase />);
  fireEvent.click(screen.getAllByTestId('ob-price').at(-1)!);
  expect(useAppStore.getState().preferences.orderType).toBe('limit');
  expect(useAppStore.getState().limitPrice).toBe('3000.01');
  fireEvent.click(screen.getAllByTestId('ob-total').at(-1)!);
  expect(useAppStore.getState().sizeInputValue).toBe('');
  act(() => useAppStore.setState((s) => ({ preferences: { ...s.preferences, obSetSize: true } })));
  fireEvent.click(screen.getAllByTestId('ob-total').at(-2)!);
  expect(useAppStore.getState().sizeInputValue).toBe('3.0000');
});

test('a moved book reaches the rows two frames after its flush; the first book, and any other change, at once', () => {
  setUp({ grouping: 1, book });
  act(() => useAppStore.setState({ orderBook: null }));
  render(<OrderBookView selectedSide="all" isAmountInBase />);
  expect(screen.getByTestId('ob-skeleton')).toBeInTheDocument();
  act(() => useAppStore.setState({ orderBook: book as never }));
  expect(rows('ask')).toHaveLength(4);
  act(() => useAppStore.setState({ orderBook: { asks: book.asks.slice(1), bids: book.bids } as never }));
  // the book's readers wait on one pair of frames together, so they draw in one render
  expect(frames).toHaveLength(1);
  act(runFrame);
  expect(rows('ask')).toHaveLength(4);
  expect(frames).toHaveLength(1);
  act(runFrame);
  expect(rows('ask')).toHaveLength(3);
  // a change of the screen's own comes at once, with the book as the store holds it then
  act(() => useAppStore.setState({ orderBook: { asks: book.asks.slice(3), bids: book.bids } as never }));
  act(() => useAppStore.setState((s) => ({ preferences: { ...s.preferences, orderBookGroupBy: { [ID]: 100 } } })));
  expect(rows('ask').map((r) => r.price)).toEqual(['3,002']);
});

describe('rows drawn on a flush', () => {
  beforeEach(() => {
    vi.mocked(formatMarketPrice).mockClear();
  });
  const flush = (asks: object[], bids: object[] = book.bids) => painted({ orderBook: { asks, bids } as never });

  test('a flush that moves nothing draws nothing; a level that changes size redraws itself and the totals behind it', () => {
    setUp({ grouping: 1, book });
    render(<OrderBookView selectedSide="all" isAmountInBase />);
    expect(rowsDrawn()).toHaveLength(7);
    flush([...book.asks], [...book.bids]);
    expect(rowsDrawn()).toEqual([]);
    // 3000.5 grows: its size and the totals of 3001 and 3001.2 change; 3000.01 and the bids do not,
    // though the larger side's total, the depth bars' 100 %, moved
    flush([lv(3000.01, 1), lv(3000.5, 5), lv(3001, 0.5), lv(3001.2, 4)]);
    expect(rowsDrawn()).toEqual([3000.5, 3001, 3001.2]);
    expect(rows('ask').map((r) => r.size)).toEqual(['4.0000', '0.5000', '5.0000', '1.0000']);
    expect(screen.getByTestId('order-book').style.getPropertyValue('--qt-ob-max')).toBe('10.5');
  });

  test('a grouping change redraws every row', () => {
    setUp({ grouping: 1, book });
    render(<OrderBookView selectedSide="all" isAmountInBase />);
    rowsDrawn();
    act(() => useAppStore.setState((s) => ({ preferences: { ...s.preferences, orderBookGroupBy: { [ID]: 100 } } })));
    expect(rowsDrawn()).toEqual([2998, 2999, 3001, 3002]);
    expect(rows('ask').map((r) => r.price)).toEqual(['3,002', '3,001']);
  });

  test('hovering a row redraws the rows it tints, not the whole book; the mid moving redraws only the hovered row', () => {
    setUp({ grouping: 1, book });
    render(<OrderBookView selectedSide="all" isAmountInBase />);
    rowsDrawn();
    fireEvent.mouseEnter(screen.getAllByTestId('ob-bid-row')[1]);
    expect(rowsDrawn()).toEqual([2999.5, 2999.99]);
    expect(screen.getByRole('tooltip').textContent).toContain('distance_from_mid');
    flush(book.asks.slice(1));
    // the best ask left: the asks redraw, of the bids only the hovered row (its distance from mid)
    expect(rowsDrawn()).toEqual([2999.5, 3000.5, 3001, 3001.2]);
  });
});

test.each([
  ['both sides in', book, true],
  ['a book in with no bids', { asks: book.asks, bids: [] }, true],
  ['no book yet', null, false],
])('whether the first screen counts as drawn with %s', (_, orderBook, drawn) => {
  vi.mocked(markFirstScreenDrawn).mockClear();
  setUp({ book: orderBook as never });
  render(<OrderBookView selectedSide="all" isAmountInBase />);
  expect(vi.mocked(markFirstScreenDrawn).mock.calls.length > 0).toBe(drawn);
});
