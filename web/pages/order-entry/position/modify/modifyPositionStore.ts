import { create } from 'zustand';

export type ModifyPositionType = 'entire_position' | 'partial_position';

/** Which form the modify-position panel shows; it lasts for the tab's life. */
export const useModifyPositionModalStore = create<{ type: ModifyPositionType; setType: (type: ModifyPositionType) => void }>((set) => ({
  type: 'entire_position',
  setType: (type) => set({ type }),
}));
