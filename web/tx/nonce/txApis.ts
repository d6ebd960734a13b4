// The REST groups this folder calls, as the core's registry holds them.
import { apiRegistry } from '../../core/init/apiRegistry';
import type { AccountApi, BridgeApi, TransactionApi } from '../../api/operations/apiGroups';

export const transactionApi = (): TransactionApi => apiRegistry.transactionApi as TransactionApi;
export const accountApi = (): AccountApi => apiRegistry.accountApi as AccountApi;
export const bridgeApi = (): BridgeApi => apiRegistry.bridgeApi as BridgeApi;
