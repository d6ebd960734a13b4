export * from './keys';
export * from './localStore';
export * from './storedValue';
export * from './accessors';
export * from './signatureVault';
