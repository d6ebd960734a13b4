// A perpetual market (4 size, 2 price decimals, 10x default) with a long position of 2 at 100.
import { useAppStore, type AppState } from '../../../../core/store/appStore';

export const ACCOUNT = 5;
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

const longPosition = {
  market_id: 0,
  sign: 1,
  position: 2,
  avg_entry_price: 100,
  initial_margin_fraction: 2000,
  margin_mode: 0,
  allocated_margin: 0,
};

export function setPositionState(
  over: { positions?: Record<string, unknown>; activeOrders?: Record<string, unknown[]>; mark?: number } = {},
) {
  const market0 = {
    ...initial.perpsOrderBookMetas['0'],
    size_decimals: 4,
    price_decimals: 2,
    default_initial_margin_fraction: 1000,
    min_initial_margin_fraction: 500,
  };
  useAppStore.setState(
    {
      ...initial,
      currentMarketId: 0,
      accountIndex: ACCOUNT,
      orderBook: { asks: [{ price: 100.5, size: 10 }], bids: [{ price: 99.5, size: 10 }] },
      perpsOrderBookMetas: { ...initial.perpsOrderBookMetas, 0: market0 },
      assetsStats: { 3: { index_price: 1 } },
      perpsMarketsStats: { 0: { mark_price: over.mark ?? 100, index_price: 100 } },
      accounts: {
        [ACCOUNT]: { positions: over.positions ?? { 0: longPosition }, assetBalances: { 3: usdc }, activeOrders: over.activeOrders ?? {} },
      },
      displayedForm: { type: 'modifyPosition' },
    } as unknown as AppState,
    true,
  );
}

export const resetStore = () => useAppStore.setState(initial, true);
