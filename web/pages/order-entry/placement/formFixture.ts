// A small perpetual market (4 size, 2 price decimals) and a funded account in the store.
import { OrderDirection } from '../../../trading/orderModel/accountEnums';
import { useAppStore, type AppState } from '../../../core/store/appStore';

export const ACCOUNT = 5;
export const NOW = 1_800_000_000_000;
export const DAYS_28 = 2_419_200_000;

const initial = useAppStore.getState();
const usdc = {
  asset_id: 3,
  balance: 0,
  margin_balance: 100_000,
  available_balance: 0,
  available_margin_balance: 100_000,
  locked_balance: 0,
  margin_mode: 'enabled',
};
export const book = {
  asks: [
    { price: 2000, size: 1 },
    { price: 2100, size: 5 },
  ],
  bids: [
    { price: 1999, size: 1 },
    { price: 1900, size: 5 },
  ],
};

export function setForm(over: Partial<AppState> = {}, prefs: Partial<AppState['preferences']> = {}) {
  const market0 = { ...initial.perpsOrderBookMetas['0'], min_base_amount: '0.01', min_quote_amount: '10' };
  useAppStore.setState(
    {
      ...initial,
      currentMarketId: 0,
      accountIndex: ACCOUNT,
      accountTradingMode: 0,
      orderBook: book,
      perpsOrderBookMetas: { ...initial.perpsOrderBookMetas, 0: market0 },
      perpsMarketsStats: { 0: { mark_price: 2000, index_price: 2000 } },
      assetsStats: { 3: { index_price: 1 } },
      accounts: { [ACCOUNT]: { positions: {}, assetBalances: { 3: usdc }, activeOrders: {} } },
      sizeInputValue: '0.5',
      ...over,
      preferences: { ...initial.preferences, pinnedInput: 'base', orderDirection: OrderDirection.Long, ...prefs },
    },
    true,
  );
}

export const resetStore = () => useAppStore.setState(initial, true);
