import { beforeEach, describe, expect, test } from 'vitest';
import { useAppStore, type AppState } from '../store/appStore';
import { OrderDirection } from '../../trading/orderModel/accountEnums';
import {
  selectDerivedSliderValue,
  selectFormBestPrice,
  selectInvalidStopLossPriceText,
  selectNotEnoughMargin,
  selectPerpsSliderMax,
  selectPositionDelta,
  selectScaleMaxOrderCount,
  selectSlippage,
} from './index';
import { selectMarketOrderPrice, selectTWAPOrderPrice } from '../selectors/bookSelectors';

const initial = useAppStore.getState();
const ACCOUNT = 5;
const usdc = {
  asset_id: 3,
  balance: 0,
  margin_balance: 10_000,
  available_balance: 0,
  available_margin_balance: 10_000,
  locked_balance: 0,
  margin_mode: 'enabled',
};
const book = {
  asks: [
    { price: 2001, size: 1 },
    { price: 2002, size: 2 },
  ],
  bids: [
    { price: 1999, size: 1 },
    { price: 1998, size: 2 },
  ],
};

function form(over: Partial<AppState> = {}, prefs: Partial<AppState['preferences']> = {}): AppState {
  useAppStore.setState(
    {
      ...initial,
      currentMarketId: 0,
      accountIndex: ACCOUNT,
      accountTradingMode: 0,
      orderBook: book,
      perpsMarketsStats: { 0: { mark_price: 2000, index_price: 2000 } },
      assetsStats: { 3: { index_price: 1 } },
      accounts: { [ACCOUNT]: { positions: {}, assetBalances: { 3: usdc }, activeOrders: {} } },
      ...over,
      preferences: { ...initial.preferences, ...prefs },
    },
    true,
  );
  return useAppStore.getState();
}

beforeEach(() => useAppStore.setState(initial, true));

describe('order-form derived state', () => {
  test('reduce-only with no opposite position allows nothing', () => {
    expect(selectPerpsSliderMax(form({ reduceOnly: true }))).toBe(0);
  });

  test('an empty book side prices nothing and allows no market order', () => {
    const s = form({ orderBook: { asks: [], bids: book.bids } }, { orderDirection: OrderDirection.Long });
    expect(selectFormBestPrice(s)).toBe(0);
    expect(selectMarketOrderPrice(s)).toBe(0);
    expect(selectSlippage(s)).toBe(0);
    expect(selectPerpsSliderMax(s)).toBe(0);
  });

  test('TWAP worst prices: nothing for a sell, twice the best for a buy', () => {
    expect(selectTWAPOrderPrice(form({}, { orderDirection: OrderDirection.Short }))).toBe(0);
    expect(selectTWAPOrderPrice(form({}, { orderDirection: OrderDirection.Long }))).toBe(4002);
  });

  test('the slider stops at 100 when the size is above the maximum, and margin runs short', () => {
    form({ sizeInputValue: '2.5' }, { orderType: 'limit', orderDirection: OrderDirection.Long });
    useAppStore.setState({ limitPrice: '2000' });
    const st = useAppStore.getState();
    const max = selectPerpsSliderMax(st);
    expect(max).toBeGreaterThan(0);
    useAppStore.setState({ sizeInputValue: String(max * 3) });
    const big = useAppStore.getState();
    expect(selectDerivedSliderValue(big)).toBe('100');
    expect(selectNotEnoughMargin(big)).toBe(true);
  });

  test('a spot order has no what-if position', () => {
    const s = form({ currentMarketId: 2048, sizeInputValue: '1' }, { orderType: 'market' });
    expect(selectPositionDelta(s)).toBeNull();
  });

  test('the larger scale ladder is for the plain premium tier only', () => {
    expect(selectScaleMaxOrderCount(form({ userTier: 'premium' }))).toBe(30);
    expect(selectScaleMaxOrderCount(form({ userTier: 'premium_1' }))).toBe(20);
  });

  test('a short market order with its stop-loss above and no liquidation price gets no text', () => {
    const s = form(
      {
        sizeInputValue: '0.5',
        stopLoss: { input: 'triggerPrice', value: '2100', isLimit: false, limitPrice: '' },
        accounts: { [ACCOUNT]: { positions: {}, assetBalances: { 3: usdc }, activeOrders: {} } },
      },
      { orderType: 'market', orderDirection: OrderDirection.Short },
    );
    expect(selectInvalidStopLossPriceText(s)).toBeNull();
    const wrongSide = form(
      { sizeInputValue: '0.5', stopLoss: { input: 'triggerPrice', value: '1900', isLimit: false, limitPrice: '' } },
      { orderType: 'market', orderDirection: OrderDirection.Short },
    );
    expect(selectInvalidStopLossPriceText(wrongSide)).toEqual({ errorText: 'stop_price_above_estimated_price' });
  });

  test('a stop-loss limit without its limit price is an error', () => {
    const s = form(
      { sizeInputValue: '0.5', stopLoss: { input: 'triggerPrice', value: '1900', isLimit: true, limitPrice: '' } },
      { orderType: 'market', orderDirection: OrderDirection.Long },
    );
    expect(selectInvalidStopLossPriceText(s)).toEqual({ errorText: 'sl_limit_price_zero' });
  });
});
