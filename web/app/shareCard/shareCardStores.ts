// The two card modals open by filling these stores; closing empties them.
import { create } from 'zustand';
import type { ShareCardRecord } from './cardRecords';

export const useSharableCardStore = create<{
  sharableCard: ShareCardRecord | null;
  setSharableCard: (card: ShareCardRecord | null) => void;
}>((set) => ({
  sharableCard: null,
  setSharableCard: (sharableCard) => set({ sharableCard }),
}));

export const useSavedFeesCardStore = create<{ card: { fee: string } | null; setCard: (card: { fee: string } | null) => void }>((set) => ({
  card: null,
  setCard: (card) => set({ card }),
}));
