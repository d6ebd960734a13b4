import { OrderKind } from '../orderModel/enums';
import {
  CROSS,
  ISOLATED,
  combinePositions,
  computeAvailableMarginForLimit,
  computeAvailableToTrade,
  computeCollateralValue,
  computeBorrowCollateral,
  computeEquityAfterOrder,
  computeLiquidationPrice,
  computeLiquidationPrices,
  computeMarginUsage,
  computeMaxAmountForKind,
  computeNetOrderMargin,
  computeOrderMaxSize,
  computePositionDelta,
  computeRemovableMargin,
  computeTransferableAmount,
  maxSizeWithinMargin,
  mergePosition,
  unrealizedPnl,
  type AssetBalance,
  type Position,
} from './index';

const pos = (over: Partial<Position>): Position => ({
  market_id: 0,
  sign: 1,
  position: 1,
  avg_entry_price: 100,
  initial_margin_fraction: 1000,
  margin_mode: CROSS,
  allocated_margin: 0,
  ...over,
});
const bal = (over: Partial<AssetBalance>): AssetBalance => ({
  asset_id: 3,
  balance: 0,
  margin_balance: 0,
  available_balance: 0,
  available_margin_balance: 0,
  locked_balance: 0,
  margin_mode: 'enabled',
  ...over,
});
const market = {
  market_id: 0,
  size_decimals: 2,
  price_decimals: 2,
  default_initial_margin_fraction: 1000,
  maintenance_margin_fraction: 300,
};

describe('profit and loss', () => {
  it('is signed by side', () => {
    expect(unrealizedPnl(pos({ position: 2 }), 110)).toBe(20);
    expect(unrealizedPnl(pos({ position: 2, sign: -1 }), 110)).toBe(-20);
  });

  it('frees no margin that a loss still needs', () => {
    const isolated = pos({ margin_mode: ISOLATED, allocated_margin: 30 });
    expect(computeRemovableMargin(isolated, 110)).toBe(20);
    expect(computeRemovableMargin(isolated, 85)).toBe(5);
    expect(computeRemovableMargin(isolated, 50)).toBe(0);
  });
});

describe('liquidation price', () => {
  const long = pos({});
  it.each([
    [50, 48.45],
    [-10, 100],
  ])('long 1 at mark 100 with V - M = %i', (surplus, expected) => {
    expect(computeLiquidationPrice(long, 100, market, 1000 + surplus, 1000)).toBeCloseTo(expected, 2);
  });

  it('has none when the formula goes negative', () => {
    expect(computeLiquidationPrice(pos({ sign: -1 }), 100, market, -200, 0)).toBeNull();
    expect(computeLiquidationPrice(pos({ position: 0 }), 100, market, 10, 0)).toBeNull();
  });

  it('maps positions, isolated ones on their own margin, skipping unknown marks', () => {
    const positions = {
      0: pos({}),
      1: pos({ market_id: 1, margin_mode: ISOLATED, allocated_margin: 10 }),
      2: pos({ market_id: 2 }),
    };
    const prices = computeLiquidationPrices({ 0: 100, 1: 100, 2: 0 }, { 0: market, 1: { ...market, market_id: 1 } }, 1050, 1000, positions);
    expect(Object.keys(prices)).toEqual(['0', '1']);
    // isolated: V = 10, M = 3 -> 100 + 7 / (0.03 - 1)
    expect(prices[1]).toBeCloseTo(100 - 7 / 0.97, 6);
    expect(computeLiquidationPrices({ 0: 100 }, { 0: market }, null, 0, positions)).toEqual({});
  });
});

describe('collateral and usage', () => {
  it('leaves out asset 42 and counts USDC without its margin balance', () => {
    const balances = [
      bal({ balance: 10, margin_balance: 5 }),
      bal({ asset_id: 42, balance: 100 }),
      bal({ asset_id: 1, balance: 1, margin_balance: 1 }),
    ];
    expect(computeCollateralValue({ 3: 1, 42: 5, 1: 2000 }, balances)).toBe(4010);
    expect(computeCollateralValue({}, null)).toBeNull();
  });

  it('weighs margin balances by loan-to-value', () => {
    const assets = {
      1: { asset_id: 1, decimals: 8, loan_to_value: '0.5', liquidation_threshold: '0.75' },
      3: { asset_id: 3, decimals: 6, loan_to_value: '1', liquidation_threshold: '1' },
    };
    expect(
      computeBorrowCollateral(assets, [bal({ margin_balance: 100 }), bal({ asset_id: 1, margin_balance: 2 })], { 3: 1, 1: 1000 }),
    ).toBe(1100);
  });

  it.each([
    [-5, 0, 0],
    [-0.02, 10, Infinity],
    [200, 50, 25],
    [null, 50, null],
  ])('value %s, requirement %s', (value, req, usage) => {
    expect(computeMarginUsage(value, req)).toBe(usage);
  });
});

describe('available margin', () => {
  const limitBuy = { type: 'limit', reduce_only: false, is_ask: false, remaining_base_amount: 2, price: 50 };
  const limitSell = { ...limitBuy, is_ask: true, price: 60 };

  it('takes the larger side of resting orders, relieved by the position they would close', () => {
    const positions = { 0: pos({ position: 1 }) };
    const available = computeAvailableToTrade({
      markets: { 0: market },
      marks: { 0: 100 },
      positions,
      activeOrders: { 0: [limitBuy, limitSell] },
      assets: {},
      balances: [bal({ margin_balance: 1000 })],
      indexPrices: {},
      value: 1000,
      requirement: 10,
    });
    // same side (bids) 0.1 x 100 = 10; opposite 0.1 x 120 - 2 x 1 x 100 x 0.1 = -8
    expect(available).toBe(1000 - 10 - 10);
  });

  it('lets an order reuse margin its side already reserves', () => {
    expect(computeNetOrderMargin(false, true, 0.1, 100, [limitBuy], null)).toBe(10);
    expect(computeNetOrderMargin(false, false, 0.1, 100, [limitBuy], null)).toBe(0);
    expect(computeNetOrderMargin(true, true, 0.1, 100, [limitBuy], null)).toBe(0);
  });

  it('caps isolated orders by the USDC margin available', () => {
    const balances = [bal({ available_margin_balance: 30 })];
    expect(computeAvailableMarginForLimit(100, balances, 1, pos({ margin_mode: ISOLATED }))).toBe(31);
    expect(computeAvailableMarginForLimit(100.009, balances, 0, null)).toBe(100);
  });

  it('bounds a transfer by the margin balance even at loan-to-value 0', () => {
    const asset = { asset_id: 1, decimals: 4, loan_to_value: '0', liquidation_threshold: '0' };
    expect(computeTransferableAmount(10, 10, 2000, bal({ asset_id: 1, margin_balance: 0.5 }), asset)).toBe(0);
    expect(computeTransferableAmount(20, 10, 2000, bal({ asset_id: 1, margin_balance: 0.5 }), asset)).toBe(0.5);
  });
});

describe('what-if position', () => {
  it('averages same-side entries and keeps the remaining side on a flip', () => {
    expect(combinePositions(pos({}), pos({ avg_entry_price: 110 }))).toMatchObject({ sign: 1, position: 2, avg_entry_price: 105 });
    expect(combinePositions(pos({}), pos({ sign: -1, position: 3, avg_entry_price: 120 }))).toMatchObject({
      sign: -1,
      position: 2,
      avg_entry_price: 120,
    });
    expect(combinePositions(pos({}), pos({ sign: -1 }))).toMatchObject({ position: 0, avg_entry_price: 0 });
  });

  it('builds the order as a position and merges it', () => {
    const delta = computePositionDelta(null, 500, { market_id: 0, market_type: 'perp' }, true, 3, 120)!;
    expect(delta).toMatchObject({ sign: -1, position: 3, margin_mode: CROSS, allocated_margin: 0 });
    expect(computePositionDelta(null, 500, { market_id: 2048, market_type: 'spot' }, true, 3, 120)).toBeNull();
    expect(mergePosition({ 0: pos({}) }, delta, 0)[0]).toMatchObject({ sign: -1, position: 2 });
    expect(mergePosition({}, delta, 0)[0]).toBe(delta);
  });

  it('prices equity after an order with fees and isolated margin', () => {
    const crossDelta = pos({ avg_entry_price: 100 });
    expect(computeEquityAfterOrder(1000, 5, 100, crossDelta, 0.001, null)).toBeCloseTo(1004.9, 10);
    const isoDelta = pos({ margin_mode: ISOLATED, allocated_margin: 10 });
    expect(computeEquityAfterOrder(1000, 0, 100, isoDelta, 0, null)).toBe(990);
    expect(computeEquityAfterOrder(null, 0, 100, isoDelta, 0, null)).toBeNull();
  });
});

describe('largest order', () => {
  const levels = [
    { price: 100, size: 1 },
    { price: 101, size: 1 },
  ];
  const walk = { tierName: 'standard', market, mark: 100, levels, fraction: 1000, isShort: false };

  it('stops where the margin runs out and is null when the book runs out first', () => {
    // 10x leverage at mark 100: 10 per unit at 100; 11 per unit at 101.
    expect(maxSizeWithinMargin({ ...walk, availableMargin: 15.5 })).toBe(1.5);
    expect(maxSizeWithinMargin({ ...walk, availableMargin: 1_000 })).toBeNull();
  });

  const base = {
    tierName: 'standard',
    market,
    mark: 100,
    levels,
    fraction: 1000,
    reduceOnly: false,
    takingSideSize: 2,
    position: null,
    isShort: false,
  };
  it.each([
    [OrderKind.Market, 1_000, 5, 2],
    [OrderKind.Market, 15.5, 5, 1.5 * 0.99],
    [OrderKind.StopLoss, 15.5, 5, 5 * 0.99],
    [OrderKind.Limit, 1_000, 5, 5 * 0.99],
  ])('%s with market margin %s and limit base %s', (kind, marketMargin, limitBase, expected) => {
    expect(computeOrderMaxSize({ ...base, kind, marketMargin, limitBase })).toBeCloseTo(expected, 10);
  });

  it('offers only the closable size to a reduce-only order', () => {
    expect(
      computeOrderMaxSize({
        ...base,
        kind: OrderKind.Market,
        marketMargin: 1,
        limitBase: 1,
        reduceOnly: true,
        isShort: true,
        position: pos({ position: 3 }),
      }),
    ).toBe(3);
    expect(computeOrderMaxSize({ ...base, kind: OrderKind.Market, marketMargin: null, limitBase: 1 })).toBe(0);
  });

  it('offers a spot buy the whole book when the quote would empty it, else 99.5 %', () => {
    const spot = {
      market,
      takingSideSize: 2,
      levels,
      kind: OrderKind.Market,
      isShort: false,
      limitAmount: 0,
      price: 100,
      allowFullAmount: false,
    };
    expect(computeMaxAmountForKind({ ...spot, marketAmount: 10_000 })).toBe(2);
    expect(computeMaxAmountForKind({ ...spot, marketAmount: 150 })).toBeCloseTo(1.49 * 0.995, 10);
    expect(computeMaxAmountForKind({ ...spot, kind: OrderKind.Limit, marketAmount: 0, limitAmount: 200, allowFullAmount: true })).toBe(2);
  });
});
