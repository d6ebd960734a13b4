// The REST groups this folder calls, read from the core's registry at each call.
import { apiRegistry } from '../../core/init/apiRegistry';

export const transactionApi = () => apiRegistry.transactionApi;
export const accountApi = () => apiRegistry.accountApi;
export const bridgeApi = () => apiRegistry.bridgeApi;
