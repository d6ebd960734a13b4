// Transaction submission: the signer bridge, tokens, nonces, sending and the builders.
export { loadSignerModule, waitForSigner } from './signer/signerModule';
export { getSigningApiKeyIndex, isApiKeySlotUsed } from './keys/apiKeySlot';
export { createSignerClient, SIGNER_CHAIN_ID } from './keys/signerClient';
export { isAccountRegistered, setRegisteredCache, isRegisteredQueryKey } from './auth/registration';
export { createAuthToken, getAuthToken, clearAuthTokenCache } from './auth/authToken';
export { installTxTokenProvider } from './auth/installTokenProvider';
export { fetchNextNonce } from './nonce/fetchNextNonce';
export { type TxRecord } from './send/txResult';
export { signCreateOrder, signCancelOrder, signModifyOrder, signGroupedOrders } from './builders/orderSigning';
export { sendCreateOrder, sendCancelOrder } from './builders/sendOrders';
export { sendCreateSubAccount, sendWithdraw, sendUpdateAccountConfig, sendUpdateAccountAssetConfig } from './builders/sendAccountTxs';
export {
  prepareTransfer,
  signTransfer,
  sendTransfer,
  sendFastWithdraw,
  TransferNonceMovedError,
  type SignMessage,
  type TransferFields,
  type PreparedTransfer,
} from './builders/transfers';
export { getChangePubKeyTransaction, sendChangePubKey } from './builders/pubKeyTxs';
export { saveAccountMetadata } from './builders/accountMetadata';
export { createApiKey, type CreatedApiKey } from './apiKeys/createApiKey';
export { registerApiKey, REGISTRATION_TIMEOUT, type ChangePubKeyOnL1 } from './apiKeys/registerApiKey';
export { CANCELED_SIGN_MESSAGE, type CancelRef } from './apiKeys/cancel';
export { setMakerOnlyApiKeys } from './apiKeys/makerOnlyApiKeys';
export { contractChangePubKey } from './apiKeys/changePubKeyOnL1';
export { pollL1Transaction } from './deposits/pollL1Transaction';
export { orderTypesWithoutFilter, APP_BASE_URL } from './constants';
