// Transaction submission: the signer bridge, tokens, nonces, sending and the builders.
export { SIGNER_MODULE_URL, loadSignerModule, waitForSigner } from './signer/signerModule';
export { callSigner, checkSignerResult, type SignedTx } from './signer/signerCall';
export {
  getSigningApiKeyIndex,
  platformOfApiKeyIndex,
  isApiKeySlotUsed,
  findFreeApiKeySlot,
  MIN_USER_API_KEY_INDEX,
  MAX_USER_API_KEY_INDEX,
} from './keys/apiKeySlot';
export { createSignerClient, SIGNER_CHAIN_ID, type SignerClient } from './keys/signerClient';
export { isAccountRegistered, setRegisteredCache, useSetRegisteredCache, isRegisteredQueryKey } from './auth/registration';
export { createAuthToken, getAuthToken, clearAuthTokenCache, type AuthTokenObject } from './auth/authToken';
export { installTxTokenProvider } from './auth/installTokenProvider';
export { fetchNextNonce } from './nonce/fetchNextNonce';
export { makeClientOrderIndex, nextClientOrderIndex, CLIENT_ORDER_INDEX_FALLBACK } from './nonce/clientOrderIndex';
export { judgeTxResult, parseStreamTxError, reportTxError, type TxRecord } from './send/txResult';
export {
  sendAndConfirmTx,
  sendTxUnconfirmed,
  TxStateUnknownError,
  isTxStateUnknown,
  CONFIRM_TIMEOUT_MS,
  TX_TIMEOUT,
} from './send/sendAndConfirm';
export { sendOrderBatch, type BatchOperation, type BatchResult } from './send/orderBatch';
export {
  signCreateOrder, signCancelOrder, signModifyOrder, signGroupedOrders, type CreateOrderParams, type CancelOrderParams,
  type ModifyOrderParams, type NewOrderParams, type GroupedOrdersParams,
} from './builders/orderSigning';
export {
  sendCreateOrder, sendCancelOrder, sendModifyOrder, sendCancelAllOrders, sendGroupedOrders, type CancelAllOrdersParams,
} from './builders/sendOrders';
export {
  sendCreateSubAccount, sendCreatePublicPool, sendUpdatePublicPool, sendWithdraw, sendMintShares, sendBurnShares,
  sendStakeAssets, sendUnstakeAssets, sendUpdateLeverage, sendUpdateMargin, sendUpdateAccountConfig,
  sendUpdateAccountAssetConfig,
} from './builders/sendAccountTxs';
export {
  addressMemo, prepareTransfer, signTransfer, sendTransfer, sendFastWithdraw, sendQrnLease,
  FAILED_TO_SIGN_MESSAGE, TRANSFER_NONCE_MOVED, TransferNonceMovedError, type SignMessage, type TransferFields, type PreparedTransfer,
  type SignTransferArgs,
} from './builders/transfers';
export {
  getChangePubKeyTransaction, getRevokePubKeyTransaction, sendChangePubKey, sendRevokePubKey, type PubKeyTransaction,
} from './builders/pubKeyTxs';
export { saveAccountMetadata } from './builders/accountMetadata';
export { createApiKey, useCreateApiKey, GENERIC_TRY_AGAIN, type CreatedApiKey } from './apiKeys/createApiKey';
export { registerApiKey, useRegisterApiKey, REGISTRATION_TIMEOUT, type ChangePubKeyOnL1 } from './apiKeys/registerApiKey';
export { CANCELED_SIGN_MESSAGE, type CancelRef } from './apiKeys/cancel';
export { setMakerOnlyApiKeys, useSetMakerOnlyApiKeys } from './apiKeys/makerOnlyApiKeys';
export { contractChangePubKey, changePubKeyAbi } from './apiKeys/changePubKeyOnL1';
export { pollL1Transaction } from './deposits/pollL1Transaction';
export { orderTypesWithoutFilter, APP_BASE_URL } from './constants';
export { CodedError } from '../trading/orderModel/enums';
