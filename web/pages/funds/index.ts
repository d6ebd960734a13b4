// What other page areas take from the funds screens: the pending balance on Ethereum and the claim's store.
export { usePendingBalance } from './contracts/pendingBalance';
export { useWithdrawStore } from './withdraw/withdrawStore';
