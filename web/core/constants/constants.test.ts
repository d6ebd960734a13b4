import { describe, expect, test } from 'vitest';
import { getInterfaceLanguages } from './languages';
import { defaultGroupMultiplierByMarket, getOrderBookGroupMultiplier } from '../../trading/orderBook/groupingDefaults';
import { depositChains } from './chains';

describe('shared constants', () => {
  test.each([
    [695000, true],
    [695001, false],
    [1, true],
    [0, false],
    [null, false],
  ])('main account %j is offered Korean: %j', (index, offered) => {
    expect(getInterfaceLanguages(index).some((l) => l.code === 'ko')).toBe(offered);
  });

  test('languages keep their order', () => {
    expect(getInterfaceLanguages(5).map((l) => l.code)).toEqual(['en', 'zh', 'ko', 'ja', 'tr', 'es', 'ru']);
  });

  test('the grouping table lists 120 markets and falls back to 1', () => {
    expect(Object.keys(defaultGroupMultiplierByMarket)).toHaveLength(120);
    expect([7, 0, 4, 2049, 500].map((id) => getOrderBookGroupMultiplier(id, undefined))).toEqual([100, 10, 1, 10, 1]);
    expect(getOrderBookGroupMultiplier(7, { '7': 1000 })).toBe(1000);
    expect(getOrderBookGroupMultiplier(7, { '7': 1000 }, 10)).toBe(10);
  });

  test('deposit chains are in order and none is an exchange', () => {
    expect(depositChains.map((c) => c.chainId)).toEqual([1, 42161, 101, 8453, 43114, 999]);
    expect(depositChains.every((c) => !c.isCex)).toBe(true);
  });
});
