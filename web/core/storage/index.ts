export { readLastSymbol, writeLastSymbol } from './accessors';
export { readStoredSignature, writeStoredSignature, clearStoredSignature, setVaultKeyStore, sealingMode } from './signatureVault';
export type { VaultKeyStore } from './vaultKeyStore';
export { browserVaultKey } from './browserVaultKey';
