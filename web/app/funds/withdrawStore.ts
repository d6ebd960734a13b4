// The withdraw dialog's store: open or not, the chosen kind, and the survey after a large one.
import { create } from 'zustand';

type WithdrawType = 'fastWithdraw' | 'l2ToL1' | 'riskyFastWithdraw';

export const FAST_WITHDRAW_MIN_USDC = 4;
export const WITHDRAW_SURVEY_THRESHOLD = 100_000;
export const withdrawQueriesToRefresh = [['withdrawHistory'], ['depositHistory'], ['pendingBalance']] as const;

interface WithdrawState {
  isModalOpen: boolean;
  withdrawType?: WithdrawType;
  surveyModal: { open: boolean; amount: number };
  openModal: (type?: WithdrawType) => void;
  closeModal: () => void;
  setType: (type?: WithdrawType) => void;
  openSurvey: (amount: number) => void;
  closeSurvey: () => void;
}

export const useWithdrawStore = create<WithdrawState>((set) => ({
  isModalOpen: false,
  withdrawType: undefined,
  surveyModal: { open: false, amount: 0 },
  openModal: (type) => set({ isModalOpen: true, withdrawType: type }),
  closeModal: () => set({ isModalOpen: false }),
  setType: (type) => set({ withdrawType: type }),
  openSurvey: (amount) => {
    if (amount > WITHDRAW_SURVEY_THRESHOLD) set({ surveyModal: { open: true, amount } });
  },
  closeSurvey: () => set({ surveyModal: { open: false, amount: 0 } }),
}));
