import type { OrderRecord } from '../../../trading/presentation/types';

export interface RepeatOrderSlice {
  pendingRepeatOrder: OrderRecord | null;
}

export const createRepeatOrderSlice = (): RepeatOrderSlice => ({ pendingRepeatOrder: null });
