export * from './keys';
export * from './localStore';
export * from './storedValue';
export * from './accessors';
export * from './signatureVault';
export type { VaultKeyStore } from './vaultKeyStore';
export { browserVaultKey } from './browserVaultKey';
