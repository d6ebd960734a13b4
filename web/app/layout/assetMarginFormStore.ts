// The asset whose margined amount is being edited: the account tables set it, the root mounts the form.
import { create } from 'zustand';
import type { AssetDetail } from '../../trading/referenceData/types';

interface AssetMarginFormState {
  asset: AssetDetail | null;
  open: (asset: AssetDetail) => void;
  close: () => void;
}

export const useAssetMarginFormStore = create<AssetMarginFormState>((set) => ({
  asset: null,
  open: (asset) => set({ asset }),
  close: () => set({ asset: null }),
}));
