import { describe, expect, it } from 'vitest';
import { mergeAccountOrders, mergeAccountTrades, mergeOrderBook, mergePoolShares, mergePositions, mergePublicTrades } from './mergeRules';
import type { Position } from '../../trading/accountMath/types';
import type { PoolShare } from '../../core/store/types';
import type { OrderRecord, TradeRecord } from '../../trading/presentation/types';

const lv = (price: number, size: number) => ({ price, size });

describe('mergeOrderBook', () => {
  it.each([
    ['replaces equal prices and drops zero levels', [lv(10, 1), lv(11, 2)], [lv(11, 0), lv(12, 3)], false, [lv(10, 1), lv(12, 3)]],
    ['keeps zero levels in a delta', [lv(10, 1)], [lv(10, 0), lv(12, 3)], true, [lv(10, 0), lv(12, 3)]],
    ['drops zero levels of the older list too', [lv(9, 0), lv(10, 1)], [], false, [lv(10, 1)]],
  ])('asks: %s', (_, older, newer, keepZero, expected) => {
    expect(mergeOrderBook({ asks: newer }, { asks: older }, keepZero).asks).toEqual(expected);
  });

  it('keeps bids in descending order', () => {
    const merged = mergeOrderBook({ bids: [lv(12, 1), lv(9, 1)] }, { bids: [lv(11, 1), lv(10, 1)] }, false);
    expect(merged.bids.map((l) => l.price)).toEqual([12, 11, 10, 9]);
  });
});

describe('mergePublicTrades', () => {
  it('keeps trades and liquidations only, newest first, at most 100', () => {
    const trade = (trade_id: number, type: string) => ({ trade_id, type }) as TradeRecord;
    const incoming = Array.from({ length: 150 }, (_, i) => trade(150 - i, i === 0 ? 'deleverage' : 'trade'));
    const merged = mergePublicTrades(incoming, [trade(0, 'trade')]);
    expect(merged).toHaveLength(100);
    expect(merged[0].trade_id).toBe(149);
  });
});

describe('mergeAccountOrders', () => {
  const order = (order_id: number, status: string) => ({ order_id: String(order_id), status }) as OrderRecord;

  it('moves a filled order to the front of the finished list', () => {
    const entry = { activeOrders: { 0: [order(1, 'open'), order(2, 'open')] }, inactiveOrders: { 0: [order(9, 'canceled')] } };
    const next = mergeAccountOrders(entry, { 0: [order(2, 'filled')] });
    expect(next.activeOrders![0]).toEqual([order(1, 'open')]);
    expect(next.inactiveOrders![0]).toEqual([order(2, 'filled'), order(9, 'canceled')]);
  });

  it('caps finished orders at 50 per market and leaves other markets alone', () => {
    const old = Array.from({ length: 50 }, (_, i) => order(100 + i, 'canceled'));
    const next = mergeAccountOrders({ inactiveOrders: { 0: old, 1: [order(5, 'filled')] } }, { 0: [order(1, 'filled')] });
    expect(next.inactiveOrders![0]).toHaveLength(50);
    expect(next.inactiveOrders![0][0]).toEqual(order(1, 'filled'));
    expect(next.inactiveOrders![1]).toEqual([order(5, 'filled')]);
  });

  it('keeps the newest copy of a live order', () => {
    const live = (price: number) => ({ order_id: '1', status: 'open', price }) as OrderRecord;
    const next = mergeAccountOrders({ activeOrders: { 0: [live(1)] } }, { 0: [live(2)] });
    expect(next.activeOrders![0]).toEqual([live(2)]);
  });
});

describe('mergeAccountTrades', () => {
  it('caps at 50 and adds the new usd amounts to every volume', () => {
    const trade = (trade_id: number, usd_amount: number) => ({ trade_id, usd_amount }) as TradeRecord;
    const old = Array.from({ length: 50 }, (_, i) => trade(i, 1));
    const next = mergeAccountTrades({ trades: { 0: old }, weeklyVolume: 10 }, { 0: [trade(99, 5)] });
    expect(next.trades![0]).toHaveLength(50);
    expect(next.trades![0][0].trade_id).toBe(99);
    expect([next.dailyVolume, next.weeklyVolume, next.monthlyVolume, next.totalVolume]).toEqual([5, 15, 5, 5]);
  });
});

describe('mergePositions', () => {
  const long = { position: 2, sign: 1, total_funding_paid_out: 7, total_discount: 1 } as Position;

  it.each([
    ['same side keeps the accumulators', { position: 3, sign: 1 }, { 0: 0.5 }, 7.5, 1],
    ['a flip restarts them, then adds the round', { position: 1, sign: -1 }, { 0: 0.5 }, 0.5, 0],
    ['a close restarts them', { position: 0, sign: 1 }, undefined, 0, 0],
  ])('%s', (_, incoming, round, paid, discount) => {
    const next = mergePositions({ positions: { 0: long } }, { 0: incoming as Position }, round);
    expect(next.positions![0]).toMatchObject({ ...incoming, total_funding_paid_out: paid, total_discount: discount });
  });

  it('adds funding only to markets with a position', () => {
    const next = mergePositions({ positions: { 0: long } }, {}, { 0: 1, 5: 2 }, { 0: 0.25 });
    expect(next.positions).toEqual({ 0: { ...long, total_funding_paid_out: 8, total_discount: 1.25 } });
  });
});

describe('mergePoolShares', () => {
  it('updates, appends and removes emptied shares', () => {
    const entry = {
      shares: [
        { public_pool_index: 1, shares_amount: 5, principal_amount: 10, entry_timestamp: 3 },
        { public_pool_index: 2, shares_amount: 4 } as PoolShare,
      ],
    };
    const next = mergePoolShares(entry, [
      { public_pool_index: 1, shares_amount: 6, principal_amount: 12 },
      { public_pool_index: 2, shares_amount: 0, principal_amount: 0 },
      { public_pool_index: 3, shares_amount: 1, principal_amount: 2 },
    ]);
    expect(next.shares).toEqual([
      { public_pool_index: 1, shares_amount: 6, principal_amount: 12, entry_timestamp: 3 },
      { public_pool_index: 3, shares_amount: 1, principal_amount: 2 },
    ]);
  });
});
