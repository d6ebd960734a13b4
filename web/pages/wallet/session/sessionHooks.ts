// The session hooks the root layout runs in its fixed order, for the frame to slot in.
export { useSyncAccountIndex } from './useSyncAccountIndex';
export { useL1AddressSync } from './useL1AddressSync';
export { useAutoCreateAccount } from './useCreateAccount';
export { useSyncAccountExistence } from './useAccountExistence';
