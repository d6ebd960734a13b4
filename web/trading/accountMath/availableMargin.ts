import { floorToDecimals } from '../orderModel/scaledInteger';
import { divideByLtv, marginFractionToRatio, unrealizedPnl } from './basics';
import { usdcBalance } from './accountFigures';
import {
  ISOLATED,
  listOf,
  priceOf,
  type AssetBalance,
  type AssetRisk,
  type ById,
  type Collection,
  type PerpMarketRisk,
  type Position,
  type RestingOrder,
} from './types';

type Prices = ById<number | null | undefined>;

const MARGIN_TAKING_TYPES = new Set(['limit', 'stop-loss-limit', 'take-profit-limit']);

const takesMargin = (o: RestingOrder) => !o.reduce_only && MARGIN_TAKING_TYPES.has(o.type);
const hasSize = (p: Position | null | undefined): p is Position => !!p && p.position !== 0;

interface RestingOrderMargins {
  sameSideOrderMargin: number;
  oppositeSideOrderMargin: number;
}

/**
 * Margin held by resting orders on the position's side and on the other side; the
 * other side is relieved by the position it would close.
 */
function computeRestingOrderMargins(
  ratio: number,
  mark: number,
  orders: readonly RestingOrder[] | null | undefined,
  position: Position | null | undefined,
): RestingOrderMargins {
  const positionIsShort = hasSize(position) && position.sign < 0;
  let same = 0;
  let opposite = 0;
  for (const o of orders ?? []) {
    if (!takesMargin(o)) continue;
    const notional = o.remaining_base_amount * o.price;
    if (o.is_ask === positionIsShort) same += notional;
    else opposite += notional;
  }
  same *= ratio;
  opposite *= ratio;
  if (hasSize(position)) {
    const held = position.position * mark * ratio;
    opposite -= position.margin_mode === ISOLATED ? held + position.allocated_margin + unrealizedPnl(position, mark) : 2 * held;
  }
  return { sameSideOrderMargin: same, oppositeSideOrderMargin: opposite };
}

/** @public */
export function computeOrderInitialMargin(order: RestingOrder, fraction: number): number | null {
  return takesMargin(order) ? (order.remaining_base_amount * order.price * fraction) / 10_000 : null;
}

export interface AvailableToTradeInput {
  markets: ById<PerpMarketRisk> | null | undefined;
  marks: Prices | null | undefined;
  positions: ById<Position> | null | undefined;
  activeOrders: ById<readonly RestingOrder[]> | null | undefined;
  assets: ById<AssetRisk> | null | undefined;
  balances: Collection<AssetBalance> | null | undefined;
  indexPrices: Prices | null | undefined;
  value: number | null | undefined;
  requirement: number | null | undefined;
}

/** Cross margin free for new orders: value less requirement, resting orders and borrowed balances. */
export function computeAvailableToTrade(input: AvailableToTradeInput): number | null {
  const { markets, marks, positions, activeOrders, assets, balances, indexPrices, value, requirement } = input;
  if (value == null || requirement == null || !positions || !balances) return null;
  let orderMargin = 0;
  for (const market of listOf(markets)) {
    const position = positions[market.market_id];
    const orders = activeOrders?.[market.market_id];
    if (!hasSize(position) && !orders?.length) continue;
    const fraction = hasSize(position) ? position.initial_margin_fraction : market.default_initial_margin_fraction;
    const m = computeRestingOrderMargins(marginFractionToRatio(fraction), priceOf(marks, market.market_id) ?? 0, orders, position);
    orderMargin += Math.max(m.sameSideOrderMargin, m.oppositeSideOrderMargin);
  }
  let borrowed = 0;
  for (const b of listOf(balances)) {
    if (b.margin_mode === 'disabled') continue;
    const asset = assets?.[b.asset_id];
    borrowed += Math.max(0, b.locked_balance - b.balance) * (priceOf(indexPrices, b.asset_id) ?? 0) * Number(asset?.loan_to_value ?? 0);
  }
  return value - requirement - orderMargin - borrowed;
}

/** Margin already reserved that an order on this side can reuse. */
export function computeNetOrderMargin(
  isSpot: boolean,
  isShort: boolean,
  ratio: number,
  mark: number,
  orders: readonly RestingOrder[] | null | undefined,
  position: Position | null | undefined,
): number {
  if (isSpot || (!hasSize(position) && !orders?.length)) return 0;
  const m = computeRestingOrderMargins(ratio, mark, orders, position);
  const positionIsShort = hasSize(position) && position.sign < 0;
  const onOrderSide = isShort === positionIsShort ? m.sameSideOrderMargin : m.oppositeSideOrderMargin;
  return Math.max(m.sameSideOrderMargin, m.oppositeSideOrderMargin) - onOrderSide;
}

export function computeOrderMarginForSide(
  isSpot: boolean,
  isShort: boolean,
  ratio: number,
  mark: number,
  position: Position | null | undefined,
): number {
  return computeNetOrderMargin(isSpot, isShort, ratio, mark, [], position);
}

const isIsolated = (p: Position | null | undefined) => !!p && p.margin_mode === ISOLATED;

export function computeAvailableMarginForLimit(
  available: number | null | undefined,
  balances: Collection<AssetBalance> | null | undefined,
  offset: number | null | undefined,
  position: Position | null | undefined,
): number | null {
  if (available == null || offset == null || !balances) return null;
  const free = isIsolated(position)
    ? Math.max(0, Math.min(available, usdcBalance(balances)?.available_margin_balance ?? 0))
    : Math.max(0, available);
  return floorToDecimals(offset + free, 2);
}

export function computeAvailableMarginForMarket(
  value: number | null | undefined,
  requirement: number | null | undefined,
  balances: Collection<AssetBalance> | null | undefined,
  offset: number | null | undefined,
  position: Position | null | undefined,
): number | null {
  if (value == null || requirement == null || offset == null || !balances) return null;
  const free = isIsolated(position)
    ? Math.max(0, Math.min(value - requirement, usdcBalance(balances)?.margin_balance ?? 0))
    : Math.max(0, value - requirement);
  return floorToDecimals(offset + free, 2);
}

/** USDC a classic-mode account may move out of perpetuals. */
export function clampToUsdcMargin(
  available: number | null | undefined,
  balances: Collection<AssetBalance> | null | undefined,
): number | null {
  if (available == null || !balances) return null;
  return floorToDecimals(Math.max(0, Math.min(usdcBalance(balances)?.margin_balance ?? 0, available)), 2);
}

/** What a public pool may withdraw. */
export function computeWithdrawableUsdc(
  value: number | null | undefined,
  requirement: number | null | undefined,
  balances: Collection<AssetBalance> | null | undefined,
): number | null {
  if (value == null || requirement == null || !balances) return null;
  return floorToDecimals(Math.max(0, Math.min(usdcBalance(balances)?.margin_balance ?? 0, value - requirement)), 2);
}

export function computeTransferableAmount(
  value: number | null | undefined,
  requirement: number | null | undefined,
  indexPrice: number | null | undefined,
  balance: AssetBalance | null | undefined,
  asset: AssetRisk,
): number | null {
  if (value == null || requirement == null || !balance || !indexPrice) return null;
  const byMargin = divideByLtv((value - requirement) / indexPrice, Number(asset.loan_to_value));
  return floorToDecimals(Math.max(0, Math.min(balance.margin_balance, byMargin)), asset.decimals);
}

/** Per asset: what an order may spend, its own balance plus what the free margin backs. */
export function computeAssetAvailableBalances(
  assets: ById<AssetRisk> | null | undefined,
  balances: Collection<AssetBalance> | null | undefined,
  indexPrices: Prices | null | undefined,
  available: number | null | undefined,
): Record<number, number | null> {
  const out: Record<number, number | null> = {};
  for (const b of listOf(balances)) {
    const asset = assets?.[b.asset_id];
    if (!asset) continue;
    if (b.margin_mode === 'disabled') {
      out[b.asset_id] = floorToDecimals(b.available_balance, asset.decimals);
      continue;
    }
    const price = priceOf(indexPrices, b.asset_id);
    if (available == null || !price) {
      out[b.asset_id] = null;
      continue;
    }
    const backed = Math.max(0, Math.min(b.available_margin_balance, divideByLtv(available / price, Number(asset.loan_to_value))));
    out[b.asset_id] = floorToDecimals(b.available_balance + backed, asset.decimals);
  }
  return out;
}

export interface SpotSpendInput {
  /** Asset the order gives up: the base for a sell, the quote for a buy. */
  assetSold: AssetRisk | null | undefined;
  balances: Collection<AssetBalance> | null | undefined;
  market: { size_decimals: number; price_decimals: number };
  indexPrice: number | null | undefined;
  isShort: boolean;
  /** V - R for market orders; the available order margin for limit orders. */
  freeMargin: number | null | undefined;
}

function spotSpendable(input: SpotSpendInput, own: (b: AssetBalance) => number, margin: (b: AssetBalance) => number): number | null {
  const { assetSold, balances, market, indexPrice, isShort, freeMargin } = input;
  const decimals = isShort ? market.size_decimals : market.price_decimals;
  const balance = assetSold ? listOf(balances).find((b) => b.asset_id === assetSold.asset_id) : undefined;
  if (!assetSold || !balance) return 0;
  if (balance.margin_mode === 'disabled') return floorToDecimals(Math.max(0, own(balance)), decimals);
  if (freeMargin == null || !indexPrice) return null;
  const backed = Math.max(0, Math.min(margin(balance), divideByLtv(freeMargin / indexPrice, Number(assetSold.loan_to_value))));
  return floorToDecimals(own(balance) + backed, decimals);
}

/** Spot market orders. */
export function computeMaxOrderSizeByAsset(input: SpotSpendInput): number | null {
  return spotSpendable(
    input,
    (b) => b.balance,
    (b) => b.margin_balance,
  );
}

/** Spot limit orders. */
export function computeSpotAvailableForLimit(input: SpotSpendInput): number | null {
  return spotSpendable(
    input,
    (b) => b.available_balance,
    (b) => b.available_margin_balance,
  );
}
