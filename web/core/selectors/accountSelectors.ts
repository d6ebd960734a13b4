// Account-level selectors over the current account (or the `accountIndex` parameter).
import type { AssetBalance, Position, RestingOrder } from '../../trading/accountMath';
import { MarginMode } from '../../trading/orderModel/accountEnums';
import type { AppState } from '../store/appStore';
import type { AccountState, IdMap, PoolShare } from '../store/types';
import type { OrderRecord, TradeRecord } from '../../trading/presentation/types';
import { createAppSelector, selectorName } from './createAppSelector';
import { selectAccountIndexParam, selectMarketIdParam, selectOrderIdParam, selectAssetIdParam } from './params';

const EMPTY_MAP = Object.freeze({}) as IdMap<never>;
const EMPTY_LIST = Object.freeze([]) as readonly never[];

const selectAccounts = (s: AppState) => s.accounts;

const selectAccount = createAppSelector(
  [selectAccounts, selectAccountIndexParam],
  selectorName('selectAccount', (accounts: IdMap<AccountState>, index: number) => accounts[String(index)]),
);

const field =
  <K extends keyof AccountState>(key: K) =>
  (account: AccountState | undefined) =>
    account?.[key];

export const selectRawPositions = createAppSelector([selectAccount], selectorName('selectRawPositions', field('positions')));

export const selectPositions = createAppSelector(
  [selectRawPositions],
  selectorName('selectPositions', (raw: IdMap<Position> | undefined): IdMap<Position> => {
    if (!raw) return EMPTY_MAP;
    return Object.fromEntries(Object.entries(raw).filter(([, p]) => Number(p.position) !== 0));
  }),
);

export const selectCrossPositions = createAppSelector(
  [selectRawPositions],
  selectorName('selectCrossPositions', (raw: IdMap<Position> | undefined) =>
    raw ? Object.fromEntries(Object.entries(raw).filter(([, p]) => p.margin_mode === MarginMode.CROSS)) : undefined,
  ),
);

const selectIsolatedPositions = createAppSelector(
  [selectRawPositions],
  selectorName('selectIsolatedPositions', (raw: IdMap<Position> | undefined) =>
    raw ? Object.fromEntries(Object.entries(raw).filter(([, p]) => p.margin_mode !== MarginMode.CROSS)) : undefined,
  ),
);

export const selectTotalAllocatedMargin = createAppSelector(
  [selectIsolatedPositions],
  selectorName('selectTotalAllocatedMargin', (isolated: IdMap<Position> | undefined) =>
    isolated ? Object.values(isolated).reduce((sum, p) => sum + (Number(p.allocated_margin) || 0), 0) : null,
  ),
);

export const selectPosition = createAppSelector(
  [selectPositions, selectMarketIdParam],
  selectorName('selectPosition', (positions: IdMap<Position>, marketId: number) => positions[String(marketId)]),
);
export const selectRawPosition = createAppSelector(
  [selectRawPositions, selectMarketIdParam],
  selectorName('selectRawPosition', (raw: IdMap<Position> | undefined, marketId: number) => raw?.[String(marketId)]),
);
export const selectPositionCount = createAppSelector(
  [selectPositions],
  selectorName('selectPositionCount', (positions: IdMap<Position>) => Object.keys(positions).length),
);

export const selectRawAssetBalances = createAppSelector([selectAccount], selectorName('selectRawAssetBalances', field('assetBalances')));
export const selectAssetBalances = createAppSelector(
  [selectRawAssetBalances],
  selectorName('selectAssetBalances', (b: IdMap<AssetBalance> | undefined) => b ?? EMPTY_MAP),
);
export const selectAssetBalance = createAppSelector(
  [selectAssetBalances, selectAssetIdParam],
  selectorName('selectAssetBalance', (b: IdMap<AssetBalance>, assetId: number) => b[String(assetId)]),
);
/** @public */
export const selectSpotAvgEntryPrices = createAppSelector(
  [selectAccount],
  selectorName('selectSpotAvgEntryPrices', (a: AccountState | undefined) => a?.spotAvgEntryPrices ?? EMPTY_MAP),
);

type Orders = IdMap<OrderRecord[]>;
export const selectActiveOrders = createAppSelector(
  [selectAccount],
  selectorName('selectActiveOrders', (a: AccountState | undefined): Orders => a?.activeOrders ?? EMPTY_MAP),
);
export const selectInactiveOrders = createAppSelector(
  [selectAccount],
  selectorName('selectInactiveOrders', (a: AccountState | undefined): Orders => a?.inactiveOrders ?? EMPTY_MAP),
);
/** @public */
export const selectTrades = createAppSelector(
  [selectAccount],
  selectorName('selectTrades', (a: AccountState | undefined): IdMap<TradeRecord[]> => a?.trades ?? EMPTY_MAP),
);
export const selectActiveOrdersByMarketId = createAppSelector(
  [selectActiveOrders, selectMarketIdParam],
  selectorName('selectActiveOrdersByMarketId', (o: Orders, marketId: number) => o[String(marketId)] ?? EMPTY_LIST),
);
export const selectInactiveOrdersByMarketId = createAppSelector(
  [selectInactiveOrders, selectMarketIdParam],
  selectorName('selectInactiveOrdersByMarketId', (o: Orders, marketId: number) => o[String(marketId)] ?? EMPTY_LIST),
);

const sameOrder = (orderId: unknown) => (o: OrderRecord) => String(o.order_id) === String(orderId);
export const selectActiveOrder = createAppSelector(
  [selectActiveOrdersByMarketId, selectOrderIdParam],
  selectorName('selectActiveOrder', (orders: readonly OrderRecord[], orderId: unknown) => orders.find(sameOrder(orderId))),
);
export const selectOrderById = createAppSelector(
  [selectActiveOrdersByMarketId, selectInactiveOrdersByMarketId, selectOrderIdParam],
  selectorName(
    'selectOrderById',
    (active: readonly OrderRecord[], inactive: readonly OrderRecord[], orderId: unknown) =>
      active.find(sameOrder(orderId)) ?? inactive.find(sameOrder(orderId)),
  ),
);

const selectShares = createAppSelector(
  [selectAccount],
  selectorName('selectShares', (a: AccountState | undefined) => a?.shares ?? EMPTY_LIST),
);
/** @public */
export const selectShareCount = createAppSelector(
  [selectShares],
  selectorName(
    'selectShareCount',
    (shares: readonly PoolShare[]) => shares.filter((s) => Number(s.shares_amount) > 0 && Number(s.principal_amount) > 0).length,
  ),
);

export const selectMarginMode = createAppSelector(
  [selectRawPosition],
  selectorName('selectMarginMode', (p: Position | undefined) => (p ? (p.margin_mode as MarginMode) : MarginMode.CROSS)),
);

const volume = (key: 'dailyVolume' | 'weeklyVolume' | 'monthlyVolume' | 'totalVolume') =>
  createAppSelector(
    [selectAccount],
    selectorName(`select${key[0].toUpperCase()}${key.slice(1)}`, (a: AccountState | undefined) => a?.[key] ?? null),
  );
/** @public */
export const selectDailyVolume = volume('dailyVolume');
/** @public */
export const selectWeeklyVolume = volume('weeklyVolume');
/** @public */
export const selectMonthlyVolume = volume('monthlyVolume');
/** @public */
export const selectTotalVolume = volume('totalVolume');

/** @public */
export const selectPublicPoolInfo = createAppSelector([selectAccount], selectorName('selectPublicPoolInfo', field('poolInfo')));

const loading = (key: keyof AccountState, name: string) =>
  createAppSelector(
    [selectAccount],
    selectorName(name, (a: AccountState | undefined) => a?.[key] === undefined),
  );
export const selectPositionsLoading = loading('positions', 'selectPositionsLoading');
export const selectAssetBalancesLoading = loading('assetBalances', 'selectAssetBalancesLoading');
/** @public */
export const selectActiveOrdersLoading = loading('activeOrders', 'selectActiveOrdersLoading');
/** @public */
export const selectInactiveOrdersLoading = loading('inactiveOrders', 'selectInactiveOrdersLoading');
/** @public */
export const selectTradesLoading = loading('trades', 'selectTradesLoading');

/** @public */
export const selectActiveOrderCount = createAppSelector(
  [selectActiveOrders],
  selectorName('selectActiveOrderCount', (o: Orders) => Object.values(o).reduce((n, list) => n + list.length, 0)),
);
/** @public */
export const selectActiveTwapsCount = createAppSelector(
  [selectActiveOrders],
  selectorName('selectActiveTwapsCount', (o: Orders) =>
    Object.values(o).reduce((n, list) => n + list.filter((x) => x.type === 'twap').length, 0),
  ),
);

export const selectCanModifyMarginMode = createAppSelector(
  [selectPosition, selectActiveOrdersByMarketId],
  selectorName('selectCanModifyMarginMode', (p: Position | undefined, orders: readonly OrderRecord[]) => !p && orders.length === 0),
);

const TIED_TYPES = ['stop-loss', 'stop-loss-limit', 'take-profit', 'take-profit-limit'];
const MARK_PRICE_TRIGGER = 'mark-price';
const selectPositionTiedTPandSLOrders = createAppSelector(
  [selectActiveOrdersByMarketId],
  selectorName('selectPositionTiedTPandSLOrders', (orders: readonly OrderRecord[]) =>
    orders.filter((o) => TIED_TYPES.includes(String(o.type)) && o.trigger_status === MARK_PRICE_TRIGGER),
  ),
);
const wholePosition = (prefix: string) => (orders: readonly OrderRecord[]) =>
  orders.find((o) => String(o.type).startsWith(prefix) && Number(o.initial_base_amount) === 0);
export const selectPositionTiedSLOrder = createAppSelector(
  [selectPositionTiedTPandSLOrders],
  selectorName('selectPositionTiedSLOrder', wholePosition('stop-loss')),
);
export const selectPositionTiedTPOrder = createAppSelector(
  [selectPositionTiedTPandSLOrders],
  selectorName('selectPositionTiedTPOrder', wholePosition('take-profit')),
);
