// The deposit dialog's own small store: the step, the chosen token and source, and what the
// current attempt produced (its hashes and why it failed).
import { create } from 'zustand';
import type { AssetDetail } from '../../../trading/referenceData/types';

export type DepositStep =
  'choose' | 'fill' | 'Tx_WaitSign' | 'Tx_WaitReceipt' | 'Tx_Failed' | 'fillExternal' | 'pendingDeposit' | 'ongoingDeposits';

type DepositSource = 'connected' | 'external';

export interface DepositToken {
  name: string;
  icon: string;
  isSpot: boolean;
  isNative: boolean;
  minDepositLimit: number;
  asset: AssetDetail;
  route?: number;
}

/** Deposits through the outside checkout being watched for since a checkout started. */
export interface FunkitTracking {
  watchingSince: number;
  notifiedIds: string[];
}

interface DepositFlowState {
  step: DepositStep;
  isModalOpen: boolean;
  isFunkitModalOpen: boolean;
  depositMethod?: DepositSource;
  depositChain?: number;
  token?: DepositToken;
  /** The transfer's hash once the wallet sent it, and the receipt's once it came. */
  transferHash?: string;
  receiptHash?: string;
  receiptReverted: boolean;
  /** The library's short message of the failed transfer; empty after a reverted receipt. */
  failure: string;
  /** The intent address the service made for this deposit: the address screen shows its record. */
  intentAddress?: string;
  funkitTracking: FunkitTracking | null;
  setStep(step: DepositStep): void;
  openModal(): void;
  closeModal(): void;
  setFunkitModalOpen(open: boolean): void;
  setDepositMethod(method: DepositSource | undefined): void;
  setDepositChain(chainId: number | undefined): void;
  setToken(token: DepositToken | undefined): void;
  /** Starts watching at `now` unless already watching. */
  startFunkitTracking(now: number): void;
  notifyFunkitDeposit(id: string): void;
  resetFunkitTracking(): void;
}

const BUSY_STEPS: ReadonlySet<DepositStep> = new Set(['Tx_WaitSign', 'Tx_WaitReceipt']);

export const useDepositFlowStore = create<DepositFlowState>()((set, get) => ({
  step: 'choose',
  isModalOpen: false,
  isFunkitModalOpen: false,
  receiptReverted: false,
  failure: '',
  funkitTracking: null,
  setStep: (step) => set(step === 'choose' ? { step, intentAddress: undefined } : { step }),
  openModal: () => set({ isModalOpen: true }),
  // A running transfer keeps its step; otherwise closing starts over.
  closeModal: () =>
    set(
      BUSY_STEPS.has(get().step)
        ? { isModalOpen: false }
        : { isModalOpen: false, step: 'choose', token: undefined, intentAddress: undefined },
    ),
  setFunkitModalOpen: (isFunkitModalOpen) => set({ isFunkitModalOpen }),
  setDepositMethod: (depositMethod) => set({ depositMethod }),
  setDepositChain: (depositChain) => set({ depositChain }),
  setToken: (token) => set({ token }),
  startFunkitTracking: (now) => set((s) => (s.funkitTracking ? s : { funkitTracking: { watchingSince: now, notifiedIds: [] } })),
  notifyFunkitDeposit: (id) =>
    set((s) => (s.funkitTracking ? { funkitTracking: { ...s.funkitTracking, notifiedIds: [...s.funkitTracking.notifiedIds, id] } } : s)),
  resetFunkitTracking: () => set({ funkitTracking: null }),
}));
