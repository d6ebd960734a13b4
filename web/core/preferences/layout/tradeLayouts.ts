// The nine preset arrangements of the desktop trade grid (28 columns, 32 px rows).

export interface GridItem {
  i: string;
  x: number;
  y: number;
  w: number;
  h: number;
  minW?: number;
  maxW?: number;
  minH?: number;
  maxH?: number;
}

export type TradeLayouts = Record<string, GridItem[]>;

const GRID_ITEM_IDS = [
  'InfoBox',
  'Favorites',
  'TvAndCharts',
  'OrderBook',
  'Trades',
  'PlaceOrder',
  'AccountOverview',
  'UserPositionsAndOrderTables',
] as const;
type GridItemId = (typeof GRID_ITEM_IDS)[number];

type Geometry = Omit<GridItem, 'i'>;
const item = (i: GridItemId, g: Geometry): GridItem => ({ i, ...g });

const base: Record<GridItemId, Geometry> = {
  InfoBox: { x: 0, y: 0, w: 18, h: 1, minW: 8 },
  Favorites: { x: 0, y: 1, w: 18, h: 1, minW: 8 },
  TvAndCharts: { x: 0, y: 1, w: 18, h: 16, minW: 8, minH: 6 },
  OrderBook: { x: 18, y: 0, w: 5, h: 17, minW: 5, minH: 6 },
  PlaceOrder: { x: 23, y: 0, w: 5, h: 17, minW: 5, minH: 6 },
  AccountOverview: { x: 23, y: 17, w: 5, h: 11, minW: 5 },
  UserPositionsAndOrderTables: { x: 0, y: 17, w: 23, h: 11, minW: 8, minH: 6 },
  Trades: { x: 18, y: 0, w: 5, h: 17, minW: 5, minH: 6 },
};
const from = (i: GridItemId, over: Partial<Geometry> = {}) => item(i, { ...base[i], ...over });

const smallDesktop: GridItem[] = [
  item('InfoBox', { x: 0, y: 0, w: 12, h: 1, minW: 11 }),
  item('Favorites', { x: 0, y: 1, w: 12, h: 1, minW: 11 }),
  item('TvAndCharts', { x: 0, y: 2, w: 12, h: 15, minW: 11, minH: 6 }),
  item('OrderBook', { x: 12, y: 0, w: 8, h: 17, minW: 8, minH: 7 }),
  item('PlaceOrder', { x: 20, y: 0, w: 8, h: 17, minW: 8, minH: 6 }),
  item('AccountOverview', { x: 20, y: 17, w: 8, h: 11, minW: 5 }),
  item('UserPositionsAndOrderTables', { x: 0, y: 17, w: 20, h: 11, minW: 11, minH: 6 }),
];

const smallStacked: GridItem[] = [
  ...smallDesktop.map((it) => (it.i === 'OrderBook' ? { ...it, h: 9 } : it)),
  item('Trades', { x: 12, y: 9, w: 8, h: 8, minW: 8, minH: 6 }),
];

const smallLargeOrderBook: GridItem[] = [
  item('InfoBox', { x: 0, y: 0, w: 21, h: 1, minW: 15 }),
  item('Favorites', { x: 0, y: 1, w: 21, h: 1, minW: 15 }),
  item('TvAndCharts', { x: 0, y: 2, w: 21, h: 11, minW: 15, minH: 6 }),
  item('OrderBook', { x: 0, y: 13, w: 11, h: 15, minW: 8, minH: 6 }),
  item('PlaceOrder', { x: 21, y: 0, w: 7, h: 17, minW: 7, minH: 6 }),
  item('AccountOverview', { x: 21, y: 17, w: 7, h: 11, minW: 5 }),
  item('UserPositionsAndOrderTables', { x: 0, y: 28, w: 21, h: 11, minW: 11, minH: 6 }),
  item('Trades', { x: 11, y: 13, w: 10, h: 15, minW: 7, minH: 6 }),
];

const desktop: GridItem[] = [
  from('InfoBox'),
  from('Favorites'),
  from('TvAndCharts', { y: 2, h: 15 }),
  from('OrderBook'),
  from('PlaceOrder'),
  from('AccountOverview'),
  from('UserPositionsAndOrderTables'),
];

const largeOrderBook: GridItem[] = [
  from('InfoBox', { w: 13 }),
  from('Favorites', { w: 13 }),
  from('TvAndCharts', { w: 13, y: 2, h: 15 }),
  from('OrderBook', { x: 13 }),
  from('PlaceOrder'),
  from('AccountOverview'),
  from('UserPositionsAndOrderTables'),
  from('Trades'),
];

const stackedOrderBook: GridItem[] = [
  ...desktop.map((it) => (it.i === 'OrderBook' ? { ...it, h: 9 } : it)),
  from('Trades', { x: 18, y: 9, w: 5, h: 8 }),
];

const wideDesktop: GridItem[] = [
  item('InfoBox', { x: 0, y: 0, w: 18, h: 1, minW: 8 }),
  item('Favorites', { x: 0, y: 1, w: 18, h: 1, minW: 8 }),
  item('TvAndCharts', { x: 0, y: 2, w: 18, h: 18, minW: 8, minH: 6 }),
  item('OrderBook', { x: 18, y: 0, w: 5, h: 20, minW: 1, minH: 6 }),
  item('PlaceOrder', { x: 23, y: 0, w: 5, h: 20, minW: 1, minH: 6 }),
  item('AccountOverview', { x: 23, y: 17, w: 5, h: 15, minW: 1 }),
  item('UserPositionsAndOrderTables', { x: 0, y: 17, w: 23, h: 15, minW: 8, minH: 6 }),
];
const wideTail = wideDesktop.filter((it) => ['PlaceOrder', 'AccountOverview', 'UserPositionsAndOrderTables'].includes(it.i));

const wideLargeOrderBook: GridItem[] = [
  { ...wideDesktop[0], w: 15 },
  { ...wideDesktop[1], w: 15 },
  { ...wideDesktop[2], w: 15 },
  item('OrderBook', { x: 15, y: 0, w: 4, h: 20, minW: 1, minH: 6 }),
  item('Trades', { x: 19, y: 0, w: 4, h: 20, minW: 1, minH: 6 }),
  ...wideTail,
];

const wideStackedOrderBook: GridItem[] = [
  ...wideDesktop.slice(0, 3),
  { ...wideDesktop[3], h: 11 },
  item('Trades', { x: 18, y: 11, w: 5, h: 9, minW: 1, minH: 6 }),
  ...wideTail,
];

export const tradeLayouts: Readonly<TradeLayouts> = Object.freeze({
  smallDesktop,
  smallStacked,
  smallLargeOrderBook,
  desktop,
  largeOrderBook,
  stackedOrderBook,
  wideDesktop,
  wideLargeOrderBook,
  wideStackedOrderBook,
});

/** A fresh copy, so callers never share item objects with the presets. */
export const cloneTradeLayouts = (): TradeLayouts =>
  Object.fromEntries(Object.entries(tradeLayouts).map(([k, v]) => [k, v.map((it) => ({ ...it }))]));
