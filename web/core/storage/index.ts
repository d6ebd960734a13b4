export { STORAGE_KEYS } from './keys';
export { getItem, setItem, removeItem } from './localStore';
export { readJson, type StoredValue, NOT_FOUND } from './storedValue';
export {
  type LastL1Deposit, readLastAccountIndex, writeLastAccountIndex, clearLastAccountIndex, readOverriddenAccountIndex,
  writeLastL1Address, clearLastL1Address, readAuthToken, clearAuthToken, isImpersonating, readApiKeyIndex,
  readReferralCode, writeReferralCode, clearReferralCode, readCustomServer, readLastChartIndex, writeLastChartIndex,
  readLastSymbol, writeLastSymbol, readLastSymbolForFirstChart, writeLastSymbolForFirstChart,
  clearLastSymbolForFirstChart, readLastDeposit, writeLastDeposit, readLastL1Deposit, writeLastL1Deposit,
  clearLastL1Deposit,
} from './accessors';
export {
  readStoredSignature, writeStoredSignature, clearStoredSignature, setVaultKeyStore, sealingMode,
  type StoredApiKey, type StoredSignatures, type SealingMode,
} from './signatureVault';
export type { VaultKeyStore } from './vaultKeyStore';
export { browserVaultKey } from './browserVaultKey';
