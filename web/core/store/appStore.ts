import { create } from 'zustand';
import { subscribeWithSelector } from 'zustand/middleware';
import { createAccountsSlice, type AccountsSlice } from './slices/accountsSlice';
import { createMarketDataSlice, type MarketDataSlice } from './slices/marketDataSlice';
import { createOrderFormSlice, type OrderFormSlice } from './slices/orderFormSlice';
import { createPreferencesSlice, type PreferencesSlice } from './slices/preferencesSlice';
import { createRepeatOrderSlice, type RepeatOrderSlice } from './slices/repeatOrderSlice';
import { createSessionSlice, type SessionSlice } from './slices/sessionSlice';
import { createTableFiltersSlice, type TableFiltersSlice } from './slices/tableFiltersSlice';
import { createTokensSlice, type TokensSlice } from './slices/tokensSlice';

export type AppState = AccountsSlice &
  MarketDataSlice &
  SessionSlice &
  OrderFormSlice &
  RepeatOrderSlice &
  PreferencesSlice &
  TableFiltersSlice &
  TokensSlice;

export const useAppStore = create<AppState>()(
  subscribeWithSelector((set, get) => {
    const preferences = createPreferencesSlice(set, get);
    return {
      ...createAccountsSlice(),
      ...createMarketDataSlice(),
      ...createSessionSlice(),
      ...createOrderFormSlice(preferences.preferences.sltpIsLimitByDefault),
      ...createRepeatOrderSlice(),
      ...preferences,
      ...createTableFiltersSlice(),
      ...createTokensSlice(),
    };
  }),
);
