import { beforeEach, describe, expect, test } from 'vitest';
import { initCommonPackage } from '../init/initCommonPackage';
import { OrderDirection } from '../../trading/orderModel/accountEnums';
import { useAppStore } from './appStore';
import {
  registerSlTpTriggerSelectors,
  setOrderDirection,
  setPinnedInput,
  setStopLossInput,
  setTimeInForceUnit,
  setTimeInForceValue,
} from './orderFormActions';
import { keyMarkets } from '../../trading/referenceData/marketKeys';
import type { PerpsMarket } from '../../trading/referenceData/types';

const storage = new Map<string, string>();
const initial = useAppStore.getState();

beforeEach(() => {
  storage.clear();
  useAppStore.setState(initial, true);
  initCommonPackage({
    setItem: (k, v) => storage.set(k, v),
    getItem: (k) => storage.get(k) ?? null,
    env: 'mainnet',
    sha256: { digest: async () => new Uint8Array(32) },
    websocketConfigParam: { flushInterval: 250, throttleInterval: 500 },
  });
});

describe('application store', () => {
  test('starts with the documented initial values', () => {
    const s = useAppStore.getState();
    expect(s.currentMarketId).toBe(-1);
    expect(s.accountExistence).toBe('Deciding');
    expect(s.timeInForceValue).toBe('28');
    expect(s.scale).toEqual({ startPrice: '', endPrice: '', orderCount: '', skew: '1.00' });
    expect(s.systemConfig.liquidity_pool_index).toBe(2 ** 48 - 2);
    expect(s.showConfirmOrder).toBe(false);
    expect(s.accounts).toEqual({});
  });

  test('good-till-time value is re-clamped when the unit changes', () => {
    setTimeInForceValue('999');
    expect(useAppStore.getState().timeInForceValue).toBe('28');
    setTimeInForceUnit('h');
    expect(useAppStore.getState().timeInForceValue).toBe('28');
  });

  test('changing direction stores it and always discards the attached inputs', () => {
    useAppStore.setState({ stopLoss: { input: 'price', value: '5', isLimit: false, limitPrice: '4' } });
    setOrderDirection(OrderDirection.Long);
    const s = useAppStore.getState();
    expect(s.stopLoss).toEqual({ input: null, value: '', isLimit: true, limitPrice: '' });
    expect(JSON.parse(storage.get('preferences')!).orderDirection).toBe(OrderDirection.Long);
  });

  test('the pinned input stays in memory until the next preference write', () => {
    setPinnedInput('quote', '12');
    expect(storage.has('preferences')).toBe(false);
    useAppStore.getState().setPreference('hidePnl', true);
    expect(JSON.parse(storage.get('preferences')!).pinnedInput).toBe('quote');
  });

  test('stop-loss limit price follows the trigger with the slippage, or stays empty', () => {
    useAppStore.setState({
      currentMarketId: 1,
      perpsOrderBookMetas: keyMarkets([{ market_id: 1, symbol: 'BTC', size_decimals: 5, price_decimals: 1 } as PerpsMarket]),
    });
    registerSlTpTriggerSelectors({ stopLoss: (s) => (s.stopLoss.value ? Number(s.stopLoss.value) : null), takeProfit: () => null });
    setStopLossInput('price', '100');
    expect(useAppStore.getState().stopLoss.limitPrice).toBe('99.0');
    setStopLossInput('price', '');
    expect(useAppStore.getState().stopLoss.limitPrice).toBe('');
  });

  test('thousandfold markets are listed under their short symbols', () => {
    const map = keyMarkets([
      { market_id: 4, symbol: '1000PEPE', size_decimals: 0, price_decimals: 6 },
      { market_id: 5, symbol: 'ETH', size_decimals: 4, price_decimals: 2 },
    ]);
    expect(map['4'].symbol).toBe('kPEPE');
    expect(map['5'].symbol).toBe('ETH');
  });
});

test('built-in markets seed the store from the first render', () => {
  const s = useAppStore.getState();
  expect(Object.keys(s.perpsOrderBookMetas).length).toBe(194);
  expect(Object.values(s.perpsOrderBookMetas).some((m) => m.symbol.startsWith('1000'))).toBe(false);
});
