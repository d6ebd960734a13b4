// The asset whose margined amount is being edited: the account tables set it, the root mounts the form.
import { create } from 'zustand';
import type { ExchangeRecord } from '../../core/store/types';

interface AssetMarginFormState {
  asset: ExchangeRecord | null;
  open: (asset: ExchangeRecord) => void;
  close: () => void;
}

export const useAssetMarginFormStore = create<AssetMarginFormState>((set) => ({
  asset: null,
  open: (asset) => set({ asset }),
  close: () => set({ asset: null }),
}));
