import type { ExchangeRecord } from '../types';

export interface RepeatOrderSlice {
  pendingRepeatOrder: ExchangeRecord | null;
}

export const createRepeatOrderSlice = (): RepeatOrderSlice => ({ pendingRepeatOrder: null });
